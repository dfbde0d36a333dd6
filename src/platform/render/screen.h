#pragma once
// The size of the window (or of the headless target) in pixels.

namespace cb {

class Screen {
 public:
  static int Width() { return width; }
  static int Height() { return height; }
  static void SetSize(int w, int h) {
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
  }

 private:
  static inline int width = 1280, height = 720;
};

}  // namespace cb
