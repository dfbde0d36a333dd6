#include "platform/window/display.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_library.h"
#include "platform/time/main_loop.h"
#include "platform/time/time.h"
#include "platform/ui/ui_system.h"
#include "platform/window/app_lifecycle.h"

namespace cb {

namespace {

/// Pixels of new sprites made per covered frame at most (Cover): making one (an emoji, words,
/// a composed picture) costs some tens of nanoseconds a pixel, so this is a few milliseconds.
constexpr std::size_t kCoverSpritePixels = std::size_t{128} << 10;

/// Whether `surface` keeps its pixels as our frames do (0xAARRGGBB words, the alpha ignored).
bool SameLayout(const SDL_Surface& surface) {
  const SDL_PixelFormat& f = *surface.format;
  return f.BytesPerPixel == 4 && f.Rmask == 0x00ff0000u && f.Gmask == 0x0000ff00u &&
         f.Bmask == 0x000000ffu;
}

}  // namespace

namespace {
Display* current = nullptr;
}

Display* Display::Current() { return current; }

std::unique_ptr<Display> Display::OpenHeadless(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    if (error)
      *error = "the headless target needs a positive size, not " + std::to_string(width) + "x" +
               std::to_string(height);
    return nullptr;
  }
  std::unique_ptr<Display> d(new Display());
  d->Resize(width, height);
  // Headless frames are drawn to be captured: each must be drawn fully, however many copies
  // it needs, rather than spread over several frames.
  PictureCache::Shared().framePixelBudget = std::numeric_limits<std::size_t>::max();
  d->previous = current;
  current = d.get();
  return d;
}

std::unique_ptr<Display> Display::OpenWindow(int width, int height, const char* title,
                                             std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Display> {
    if (error) *error = why + ": " + SDL_GetError();
    return nullptr;
  };
  if (width <= 0 || height <= 0) return fail("the window needs a positive size");
  // Touches come as finger events only; the mouse is the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SIGTERM and SIGINT close the game through AppLifecycle, headless runs too.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display to open a window on");
  std::unique_ptr<Display> d(new Display());
  d->window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!d->window) return fail("the window could not be opened");
  // The frame is drawn in memory, so it is copied straight into the window's own picture where
  // the window has one of our pixel layout: a renderer would upload it to a texture and draw
  // that again, which costs more than the drawing where it is emulated (a virtual display).
  // Without the hint, SDL would itself make the window's picture through an emulated renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Surface* surface = SDL_GetWindowSurface(d->window); surface && SameLayout(*surface)) {
    d->Resize(surface->w, surface->h);
  } else {
    d->renderer = SDL_CreateRenderer(d->window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!d->renderer) d->renderer = SDL_CreateRenderer(d->window, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer) return fail("the window cannot be drawn into");
    int w = width, h = height;
    SDL_GetRendererOutputSize(d->renderer, &w, &h);
    d->Resize(w, h);
    if (!d->texture) return fail("the window's picture could not be made");
  }
  d->previous = current;
  current = d.get();
  return d;
}

Display::~Display() {
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  if (current == this) {
    current = previous;
    if (current) Screen::SetSize(current->Width(), current->Height());
  }
}

void Display::Resize(int width, int height) {
  width = std::max(1, width), height = std::max(1, height);
  frame = Bitmap(width, height);
  painter = std::make_unique<Painter>(frame);
  Screen::SetSize(width, height);
  PictureCache::Shared().FitScreen(width, height);
  if (renderer) {
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
  }
}

void Display::Render(World& world) {
  PictureCache::Shared().BeginFrame();
  painter->ResetClip();
  if (coveredFrame != Time::FrameCount()) DrawWorld(world, *painter);
  // Immediate-mode overlays that follow draw over the whole screen.
  painter->SetClip({0, 0, Width(), Height()});
}

void Display::DrawWorld(World& world, Painter& with) {
  SDL_Rect whole{0, 0, Width(), Height()};
  Camera* camera = Camera::Main();
  SDL_Rect viewport = camera ? SceneRenderer::ViewportIn(*camera, Width(), Height()) : whole;
  // The camera clears its own view; black only shows as bars beside it, or with no camera.
  if (!camera || !SDL_RectEquals(&viewport, &whole)) with.Clear({0, 0, 0, 1});
  if (camera) SceneRenderer::Draw(world, *camera, with, viewport);
  UiSystem::Draw(world, with);
}

bool Display::Cover(World& world) {
  coveredFrame = Time::FrameCount();
  if (!world.DrawsThisFrame()) return true;
  // First the sprites are made, a share a frame; then, in the frames after, their copies.
  PictureCache& cache = PictureCache::Shared();
  bool ready = false;
  {
    SpriteLibrary::Allowance allowance(kCoverSpritePixels);
    cache.BeginPreparing(0);
    Painter making(frame, cache, Painter::Mode::Prepare);
    DrawWorld(world, making);
    if (allowance.Refused() == 0) {
      cache.BeginPreparing(cache.coverPixelBudget);
      Painter copying(frame, cache, Painter::Mode::Prepare);
      DrawWorld(world, copying);
      ready = copying.Unprepared() == 0;
    }
  }
  // The preparing painters clipped the frame's own picture, which the drawing painter clips.
  painter->ResetClip();
  return ready;
}

void Display::Draw() { Render(World::Current()); }

void Display::Present() {
  if (window && !renderer) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || !SameLayout(*surface) || surface->w != Width() || surface->h != Height()) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const auto rowBytes = static_cast<std::size_t>(Width()) * 4;
    for (int y = 0; y < Height(); ++y)
      std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                  frame.Row(y), rowBytes);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window);
    return;
  }
  if (!renderer || !texture) return;
  SDL_UpdateTexture(texture, nullptr, frame.Surface()->pixels, frame.Surface()->pitch);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

int Display::RefreshRate() const {
  SDL_DisplayMode mode;
  if (!window || SDL_GetWindowDisplayMode(window, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void Display::SetFullscreen(bool on) {
  if (!window || on == fullscreen) return;
  if (on) SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
  if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  fullscreen = on;
  // Back from full screen the window takes its earlier size again, and the picture with it,
  // also where no window manager tells the window so.
  if (!on && windowedWidth > 0 && windowedHeight > 0) {
    SDL_SetWindowSize(window, windowedWidth, windowedHeight);
    int w = windowedWidth, h = windowedHeight;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    else if (SDL_Surface* surface = SDL_GetWindowSurface(window)) w = surface->w, h = surface->h;
    Resize(w, h);
  }
}

Vec2 Display::ToScreen(float x, float y) const {
  // Window coordinates may be smaller than pixels on high-density screens.
  int ww = Width(), wh = Height();
  if (window) SDL_GetWindowSize(window, &ww, &wh);
  float sx = static_cast<float>(Width()) / static_cast<float>(std::max(1, ww));
  float sy = static_cast<float>(Height()) / static_cast<float>(std::max(1, wh));
  return {x * sx, static_cast<float>(Height() - 1) - y * sy};
}

void Display::PollEvents() {
  if (MainLoop::YieldToBrowser()) AppLifecycle::EnterBackground();
  Input::BeginFrame();
  if (!window) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void Display::HandleEvent(const SDL_Event& e) {
  auto fingerPosition = [&](const SDL_TouchFingerEvent& f) {
    return Vec2{f.x * static_cast<float>(Width()), (1 - f.y) * static_cast<float>(Height() - 1)};
  };
  auto otherFinger = [&](SDL_FingerID id) {
    auto it = std::find_if(otherFingers.begin(), otherFingers.end(),
                           [&](const auto& p) { return p.first == id; });
    return it;
  };
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      AppLifecycle::RequestClose();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      AppLifecycle::EnterBackground();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        Resize(w, h);
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window) {
        if (SDL_Surface* surface = SDL_GetWindowSurface(window)) Resize(surface->w, surface->h);
      } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        minimized = true;
      } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                 e.window.event == SDL_WINDOWEVENT_SHOWN) {
        minimized = false;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Input::PointerDown(
            ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        Input::PointerMove(
            ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Input::PointerUp(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_FINGERDOWN:
      if (primaryFinger < 0) {
        primaryFinger = e.tfinger.fingerId;
        Input::PointerDown(fingerPosition(e.tfinger));
      } else {
        int id = 1;
        while (std::any_of(otherFingers.begin(), otherFingers.end(),
                           [&](const auto& p) { return p.second == id; }))
          ++id;
        otherFingers.push_back({e.tfinger.fingerId, id});
        Input::FingerDown(id, fingerPosition(e.tfinger));
      }
      break;
    case SDL_FINGERMOTION:
      if (e.tfinger.fingerId == primaryFinger)
        Input::PointerMove(fingerPosition(e.tfinger));
      else if (auto it = otherFinger(e.tfinger.fingerId); it != otherFingers.end())
        Input::FingerMove(it->second, fingerPosition(e.tfinger));
      break;
    case SDL_FINGERUP:
      if (e.tfinger.fingerId == primaryFinger) {
        primaryFinger = -1;
        Input::PointerUp(fingerPosition(e.tfinger));
      } else if (auto it = otherFinger(e.tfinger.fingerId); it != otherFingers.end()) {
        Input::FingerUp(it->second, fingerPosition(e.tfinger));
        otherFingers.erase(it);
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_ESCAPE) Input::KeyPressed(Key::Escape);
      if (e.key.keysym.sym == SDLK_F11) {
        Input::KeyPressed(Key::F11);
        if (!e.key.repeat) SetFullscreen(!fullscreen);
      }
      break;
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_ESCAPE) Input::KeyReleased(Key::Escape);
      if (e.key.keysym.sym == SDLK_F11) Input::KeyReleased(Key::F11);
      break;
    default:
      break;
  }
}

bool Display::SaveScreenshot(const std::string& path, std::string* error,
                             PngCompression compression) const {
  return PngWriter::Write(frame, path, compression, error);
}

}  // namespace cb
