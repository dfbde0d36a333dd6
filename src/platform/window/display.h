#pragma once
// Where the game is shown: a resizable desktop window, or a headless software target of a
// chosen size that needs no display and no sound card. Both draw in software into a picture
// (SDL's software blitter with our own drawn-copy cache); the window shows it each Present.
//
// Use, windowed (the display and the UiSystem outlive the world, which calls them):
//   auto display = Display::OpenWindow(1280, 720, "Chalkboard", &error);
//   world.AddSystem(display.get());           // the frame's draw step renders the world and UI
//   UiSystem ui; world.AddSystem(&ui);        // clicks on buttons (also headless)
//   while (true) {
//     display->PollEvents();                  // begins the input frame, feeds SDL events
//     if (AppLifecycle::EndsRunNow()) break;  // the window's close arrives as an SDL event
//     world.Tick(dt);                         // draws, then immediate-mode overlays
//     display->Present();
//   }
// Headless: Display::OpenHeadless(1280, 720); tick with draw = true only for frames that are
// captured, then SaveScreenshot. Screen::Width/Height follow the target's size.

#include <memory>
#include <string>

#include "platform/render/bitmap.h"
#include "platform/render/painter.h"
#include "platform/render/png_writer.h"
#include "platform/scene/world.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace cb {

class Display : public EngineSystem {
 public:
  /// A window of `width` x `height` pixels; null with a message when there is no display.
  static std::unique_ptr<Display> OpenWindow(int width, int height, const char* title,
                                             std::string* error = nullptr);
  /// An off-screen target; null with a message for a size that is not positive.
  static std::unique_ptr<Display> OpenHeadless(int width = 1280, int height = 720,
                                               std::string* error = nullptr);
  ~Display() override;
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  /// The display most recently opened and still open (immediate drawing and photos use it).
  static Display* Current();

  int Width() const { return frame.Width(); }
  int Height() const { return frame.Height(); }
  bool IsHeadless() const { return window == nullptr; }
  /// Frames per second the window's display shows; 0 headless or when the display does not say.
  int RefreshRate() const;
  /// The last drawn frame (origin top left).
  const Bitmap& Frame() const { return frame; }
  Painter& Canvas() { return *painter; }

  /// Draws `world` through Camera::Main() (letterboxed to its aspect; black bars), then the
  /// user-interface canvases. Without a camera the frame is black.
  void Render(World& world);
  /// The frame's draw step (World::Tick): renders the current world.
  void Draw() override;
  /// Says, before the frame is drawn, that an opaque overlay will cover the whole of it: the
  /// world is not drawn under it, and the drawn copies it needs are made instead, a share of
  /// PictureCache::coverPixelBudget each frame. Answers whether they are all made (always when
  /// the frame is not drawn), so that a cover can stay until the world is ready to be shown.
  bool Cover(World& world);
  /// Shows the frame in the window (nothing when headless).
  void Present();
  /// Begins the input frame and turns the window's events into cb::Input, and the window's
  /// close and the system's background events into AppLifecycle's requests; in a browser, first
  /// waits for its next frame.
  void PollEvents();
  bool IsMinimized() const { return minimized; }
  void SetFullscreen(bool on);
  bool IsFullscreen() const { return fullscreen; }
  /// Writes the last frame as a PNG file; false with a message naming the file.
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr,
                      PngCompression compression = PngCompression::Fast) const;

  /// Feeds one SDL event into cb::Input (PollEvents does this for every pending event).
  void HandleEvent(const SDL_Event& event);

 private:
  Display() = default;
  void Resize(int width, int height);
  /// The world through its camera, then the user interface, with `with`.
  void DrawWorld(World& world, Painter& with);
  /// Window coordinates (origin top left) to screen pixels (origin bottom left).
  Vec2 ToScreen(float x, float y) const;

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  Bitmap frame;
  std::unique_ptr<Painter> painter;
  bool minimized = false;
  bool fullscreen = false;
  /// The window's size before it went full screen, given back when it leaves.
  int windowedWidth = 0, windowedHeight = 0;
  /// The frame (Time::FrameCount) hidden under a cover (Cover); the cover lasts only that frame.
  long coveredFrame = -1;
  /// SDL's id of the finger that drives the pointer (-1: none down).
  long long primaryFinger = -1;
  /// SDL finger ids of further fingers and the ids Input knows them by.
  std::vector<std::pair<long long, int>> otherFingers;
  Display* previous = nullptr;
};

}  // namespace cb
