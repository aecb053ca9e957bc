#pragma once
// The OpenGL 3.3 core / GLES 3.0 back end: shadow map, sky, lit meshes, blended effects and
// the UI overlay, into the window's back buffer or an off-screen target for screenshots.
// It lets go of its GL objects when the window closes, and draws nothing afterwards.
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

class Window;

class GlBackend : public RenderBackend {
 public:
  // Null (and a logged error) when the context lacks a needed function or a shader fails.
  static std::unique_ptr<GlBackend> Create(Window& window);
  ~GlBackend() override;

  const char* name() const override { return "OpenGL"; }
  void Draw(const RenderFrame& frame) override;
  bool ReadScreen(Bitmap& out) override;
  bool DrawToImage(const RenderFrame& frame, Bitmap& out) override;
  void Finish() override;
  int lastApiCalls() const override;
  int lastApiDraws() const override;

  bool isGles() const;
  const std::string& description() const;  // vendor, renderer and version

 private:
  struct Impl;
  explicit GlBackend(std::unique_ptr<Impl> impl);
  void OnWindowClosing();
  std::unique_ptr<Impl> impl_;
  int lastCalls_ = 0, lastDraws_ = 0;
};

}  // namespace engine
