#pragma once
// The sticker sheet of the selection screen: one sticker for each location whose checklist was
// finished. The finale gives it, once, and the store keeps it; from then on its button shows on
// the selection screen. The sheet grows in the middle of the screen and its stickers land one
// after another; a tap on a sticker makes it bounce, and the close button or a tap beside the
// sheet closes it.
//
//   sheet->SetFinished(level, finished);  // for every level, as the screen is entered
//   sheet->Give();                        // the finale begins: stored at once
//   sheet->Present();                     // the finale has ended: the button pops up, the sheet opens

#include <vector>

#include "platform/content/assets.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/button.h"

namespace cb {

class StickerSheet : public Behaviour {
 public:
  /// Opens the sheet; hidden until the sheet has been given.
  Ref<Button> sheetButton;
  /// Covers the screen behind the open sheet, so that nothing under it is tapped; a tap on it
  /// closes the sheet.
  Ref<SceneObject> backdrop;
  /// The sheet, inactive and scaled to nothing while closed.
  Ref<SceneObject> sheet;
  /// Level 0's first: each is on the sheet while its location is finished.
  std::vector<Ref<SceneObject>> stickers;
  Ref<Button> closeButton;
  AudioClipRef openSound;
  /// A sticker landing on the sheet, or tapped.
  AudioClipRef stickerSound;
  AudioClipRef closeSound;

  /// Seconds between one sticker landing and the next.
  static constexpr float kStickerSeconds = 0.3f;

  void Start() override;

  /// Whether the finale has given the sheet (kept in the store).
  static bool IsGiven();
  /// Stores the sheet as given; the button shows once it is presented.
  void Give();
  /// The button pops up and the sheet opens out of it.
  void Present();
  /// Level `level`'s sticker is on the sheet while `finished`.
  void SetFinished(int level, bool finished);
  /// The sheet button's handler.
  void Open();
  /// The close button's and the backdrop's handler.
  void Close();
  /// A sticker's handler.
  void StickerTapped(int level);
  bool IsOpen() const { return open; }

  CB_REFLECT(StickerSheet) {
    r.Field("sheetButton", &StickerSheet::sheetButton).Required();
    r.Field("backdrop", &StickerSheet::backdrop).Required();
    r.Field("sheet", &StickerSheet::sheet).Required();
    r.Field("stickers", &StickerSheet::stickers).Required();
    r.Field("closeButton", &StickerSheet::closeButton).Required();
    r.Field("openSound", &StickerSheet::openSound);
    r.Field("stickerSound", &StickerSheet::stickerSound);
    r.Field("closeSound", &StickerSheet::closeSound);
    r.Method("Open", &StickerSheet::Open);
    r.Method("Close", &StickerSheet::Close);
    r.Method("StickerTapped", &StickerSheet::StickerTapped);
  }

 private:
  Routine OpenSheet();
  /// The stickers that are on the sheet.
  std::vector<SceneObject*> Shown() const;

  bool open = false;
};

}  // namespace cb
