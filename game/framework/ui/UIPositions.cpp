/*
 * Reads and writes object positions through the RectTransform where the object has one, and
 * through the plain transform otherwise, so callers need not tell them apart.
 */
#include "game/framework/ui/UIPositions.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

Vector3 UILocalPosition(SceneObject& object) {
  if (RectTransform* rt = RectTransform::Of(object)) return rt->localPosition();
  return object.transform().localPosition();
}

void SetUILocalPosition(SceneObject& object, Vector3 position) {
  if (RectTransform* rt = RectTransform::Of(object))
    rt->SetLocalPosition(position);
  else
    object.transform().SetLocalPosition(position);
}

Vector3 UIPosition(SceneObject& object) {
  if (RectTransform* rt = RectTransform::Of(object)) return Vector3(rt->position(), 0);
  return object.transform().position();
}

// A UI object takes x and y alone, and UIPosition gives its z back as 0; a plain object keeps all
// three.
void SetUIPosition(SceneObject& object, Vector3 position) {
  if (RectTransform* rt = RectTransform::Of(object))
    rt->SetPosition(Vector2(position));
  else
    object.transform().SetPosition(position);
}
