#include "scenes/match/BlobShadow.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace netkick::scenes {

void BlobShadow::LateUpdate() {
  // Only the picture reads the disc (it has no collider): headless it stays where it is.
  if (!disc || engine::Engine::Current().config().headless) return;
  const engine::Vector3 p = transform().position();
  const float rise = fadeHeight > 0 ? engine::Clamp01((p.y - groundHeight) / fadeHeight) : 0.0f;
  engine::Transform& t = disc->transform();
  t.SetPosition(engine::Vector3(p.x, groundHeight + 0.008f, p.z));
  t.SetRotation(engine::Quaternion(1, 0, 0, 0));
  t.SetLocalScale(engine::Vector3(size * (1.0f - 0.6f * rise)));
  disc->material().color.a = alpha * (1.0f - 0.7f * rise);
}

}  // namespace netkick::scenes
