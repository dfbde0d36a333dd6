/*
 * Stands in for an advert SDK by turning each call into a log line and a few flags, which Draw
 * reads to paint placeholders. Loading succeeds at once, whereas the ready callback is held by
 * Initialize and delivered by EndOfFrame. EndOfFrame also counts down the time an interstitial has
 * left, and the interstitial shows while that time is above zero. The object installs itself as
 * the current back end when built and puts the former one back when destroyed.
 */
#include "platform/ads/desktop_ad_backend.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_library.h"
#include "platform/services/network_reachability.h"
#include "platform/time/time.h"
#include "platform/window/immediate_draw.h"

namespace cb {

namespace {
const char* FormatName(AdRequest::Format format) {
  return format == AdRequest::Format::Banner ? "banner" : "interstitial";
}

std::string Describe(const AdRequest& request) {
  std::string keywords;
  // The comma goes in front of every keyword but the first, so "a" and "b" give "a,b".
  for (const auto& k : request.keywords) keywords += (keywords.empty() ? "" : ",") + k;
  return std::string("Advert request: ") + FormatName(request.format) + ", unit " +
         request.adUnitId + ", keywords " + keywords +
         (request.nonPersonalized ? ", non-personalised (npa=1)" : ", personalised");
}

/// The picture's rectangle on screen (the letterboxed camera view, else the whole screen).
PixelRect Picture() {
  if (const Camera* camera = Camera::Main()) return camera->Viewport();
  return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

/// Draws `words` centred on (x, y) at `pixels` tall letters, at their own size.
void Label(const std::string& words, int pixels, const char* color, float x, float y) {
  // The sprite's name carries the words, size and colour, so each different combination is a
  // separate sprite.
  SpriteRef sprite{"text:" + words + ";size=" + std::to_string(pixels) + ";color=" + color};
  const Sprite* s = SpriteLibrary::Get(sprite.name);
  if (!s) return;
  float w = static_cast<float>(s->Width()), h = static_cast<float>(s->Height());
  ImmediateDraw::Texture({x - w / 2, y - h / 2, w, h}, sprite, Color::White());
}

/// Letter sizes in steps of four pixels, so that few sizes of a label are ever made.
int LetterPixels(float pictureHeight, float fraction) {
  // The cast rounds down to a multiple of four, with 8 as the floor: a 720 pixel picture at 0.03
  // gives 21.6 and so 20, while a 300 pixel one at 0.018 gives 5.4, then 4, and so 8.
  return std::max(8, static_cast<int>(pictureHeight * fraction / 4) * 4);
}
}  // namespace

// `previous` is read before the body replaces the current back end.
DesktopAdBackend::DesktopAdBackend() : previous(AdBackend::Current()) {
  AdBackend::SetCurrent(this);
}

DesktopAdBackend::~DesktopAdBackend() {
  // If another back end has been made current since, it is left in place.
  if (AdBackend::Current() == this) AdBackend::SetCurrent(previous);
}

void DesktopAdBackend::Initialize(std::function<void()> ready) {
  if (!NetworkReachability::IsReachable()) {
    Log("Adverts: no network, nothing will be requested");
    // The callback is dropped here, so `ready` does not run later even if the network returns,
    // unless Initialize is called again.
    return;
  }
  Log("Adverts: placeholder SDK starting (no network traffic)");
  pendingReady = std::move(ready);
}

void DesktopAdBackend::Record(const AdRequest& request) {
  requests.push_back(request);
  Log(Describe(request));
}

void DesktopAdBackend::LoadBanner(const AdRequest& request) {
  Record(request);
  // Loading leaves visibility alone, so a banner hidden beforehand stays hidden until
  // SetBannerVisible(true).
  bannerLoaded = true;
}

void DesktopAdBackend::SetBannerVisible(bool visible) { bannerVisible = visible; }

void DesktopAdBackend::LoadInterstitial(const AdRequest& request) {
  Record(request);
  interstitialLoaded = true;
}

void DesktopAdBackend::ShowInterstitial() {
  // One load pays for one showing: without a fresh LoadInterstitial a second call does nothing.
  if (!interstitialLoaded) return;
  interstitialLoaded = false;
  interstitialLeft = kInterstitialSeconds;
  ++interstitialsShown;
  Log("Advert shown: placeholder interstitial");
}

void DesktopAdBackend::EndOfFrame() {
  if (interstitialLeft > 0)
    interstitialLeft = std::max(0.0f, interstitialLeft - Time::UnscaledDeltaTime());
  if (pendingReady) {
    // The callback is moved out and the member cleared before the call, so it runs once, and a
    // callback that calls Initialize again does not have its new request wiped.
    auto ready = std::move(pendingReady);
    pendingReady = nullptr;
    ready();
  }
}

void DesktopAdBackend::Draw() {
  PixelRect p = Picture();
  if (IsBannerShowing()) {
    // The height sets the width unless half the picture is narrower. At 1280 by 720 the banner is
    // 61.2 high and 391.68 wide; at 600 by 720 the width is capped at 300.
    float h = p.height * 0.085f, w = std::min(p.width * 0.5f, h * 6.4f);
    // Y grows upwards here, so `p.y` is the picture's bottom edge and larger offsets put a label
    // higher.
    PixelRect banner{p.x + (p.width - w) / 2, p.y, w, h};
    ImmediateDraw::FillRect(banner, {0.35f, 0.35f, 0.4f, 1});
    // The lighter fill is inset by two pixels on each side, which leaves the darker one as a
    // border.
    ImmediateDraw::FillRect({banner.x + 2, banner.y + 2, w - 4, h - 4}, {0.96f, 0.96f, 0.93f, 1});
    Label("AD  placeholder banner", LetterPixels(p.height, 0.03f), "#555555", banner.x + w / 2,
          banner.y + h * 0.62f);
    Label("nothing is loaded from the internet", LetterPixels(p.height, 0.018f), "#888888",
          banner.x + w / 2, banner.y + h * 0.26f);
  }
  // Drawn after the banner, so the full-screen fill covers it when both are showing.
  if (IsInterstitialShowing()) {
    ImmediateDraw::FillRect(p, {0.16f, 0.18f, 0.24f, 1});
    float cx = p.x + p.width / 2, cy = p.y + p.height / 2;
    Label("ADVERT", LetterPixels(p.height, 0.12f), "#ffffff", cx, cy + p.height * 0.1f);
    Label("placeholder interstitial, nothing loaded from the internet",
          LetterPixels(p.height, 0.04f), "#c8d0e0", cx, cy - p.height * 0.05f);
    Label("it closes by itself", LetterPixels(p.height, 0.032f), "#8f9ab0", cx,
          cy - p.height * 0.14f);
  }
}

}  // namespace cb
