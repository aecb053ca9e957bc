#pragma once
// Where frames go: the GL back end draws them, the null one only counts them.
#include "engine/render/Bitmap.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  // Draws to the screen (the window's back buffer).
  virtual void Draw(const RenderFrame& frame) = 0;
  // Reads back what Draw left on the screen, before it is presented.
  virtual bool ReadScreen(Bitmap& out) { return false; }
  // Draws the frame off screen at its own size and reads it back.
  virtual bool DrawToImage(const RenderFrame& frame, Bitmap& out) { return false; }
  // Waits until the GPU has finished every command given so far.
  virtual void Finish() {}
  // Graphics API calls and draw calls the last Draw made (0 where nothing is counted).
  virtual int lastApiCalls() const { return 0; }
  virtual int lastApiDraws() const { return 0; }
};

class NullBackend : public RenderBackend {
 public:
  const char* name() const override { return "null"; }
  void Draw(const RenderFrame& frame) override;
  int framesDrawn() const { return frames_; }

 private:
  int frames_ = 0;
};

}  // namespace engine
