// What the viewer's window shows, apart from the tactics themselves: the set
// in the large view (its tag), the "Draw 2nd" overlay, the player the large
// view's keys act on and whether his ring is wanted, the drag in progress,
// and the thumbnails whose drawing waits for a pause in the arrow presses.
// The controls show this state and change it; it is kept here.
#pragma once

#include <QObject>
#include <QTimer>
#include <array>

#include "viewer/ViewerBuffer.h"
#include "viewer/ViewerDrawing.h"

namespace pitchboard {

// How long after the last arrow press of a run its thumbnail is drawn.
inline constexpr int kThumbnailDelayMs = 150;

class ViewerViewState : public QObject {
    Q_OBJECT

public:
    explicit ViewerViewState(QObject* parent = nullptr);

    // The set the large view shows: 1..24 once a thumbnail was chosen, 0
    // before.
    int ShownTag() const { return shownTag_; }
    void SetShownTag(int tag) { shownTag_ = tag; }
    // True when ShownTag() names a position set.
    bool ShowsSet() const { return shownTag_ >= 1 && shownTag_ <= viewer::kTagCount; }

    // The selected item of "Draw 2nd".
    viewer::OverlayMode Overlay() const { return overlay_; }
    void SetOverlay(viewer::OverlayMode overlay) { overlay_ = overlay; }

    // The slot (1..11) the large view's keys act on.
    int KeySlot() const { return keySlot_; }
    void SetKeySlot(int slot) { keySlot_ = slot; }
    // Tab or a key asked for the key slot's ring; a click alone does not.
    // It is shown only while the large view has the keyboard and shows a set.
    bool RingWanted() const { return ringWanted_; }
    void SetRingWanted(bool wanted) { ringWanted_ = wanted; }

    // The drag on the large view: the cell the pointer was last on (DragX,
    // DragY, kept by presses on no player too), whether a player is carried
    // (Dragging), which one (DragPlayer) and where the press found him.
    int DragX() const { return dragX_; }
    int DragY() const { return dragY_; }
    void SetDragCell(viewer::GridCell cell);
    bool Dragging() const { return dragging_; }
    int DragPlayer() const { return dragPlayer_; }
    viewer::BufferPosition DragBefore() const { return dragBefore_; }
    void StartDrag(int slot, viewer::BufferPosition before);
    void EndDrag() { dragging_ = false; }

    // A key step's thumbnail waits until the presses pause
    // (kThumbnailDelayMs after the last), rather than being drawn for every
    // press; ThumbnailsDue() then reports that it may be drawn.
    void MarkThumbnailDue(int tag);
    // Whether set `tag`'s thumbnail waits; it waits no longer.
    bool TakeDueThumbnail(int tag);
    // No thumbnail waits: all of them are drawn now.
    void ClearDueThumbnails() { thumbnailsDue_.fill(false); }
    // The clock of that wait, for tests: its length, and its end reached now
    // (ThumbnailsDue as when the time runs out; nothing when none waits).
    void SetThumbnailDelay(int milliseconds) { thumbnailTimer_.setInterval(milliseconds); }
    void EndThumbnailDelay();

signals:
    void ThumbnailsDue();

private:
    int shownTag_ = 0;
    viewer::OverlayMode overlay_ = viewer::OverlayMode::None;
    int keySlot_ = 1;
    bool ringWanted_ = false;
    int dragX_ = 0;
    int dragY_ = 0;
    bool dragging_ = false;
    int dragPlayer_ = 0;
    viewer::BufferPosition dragBefore_;
    QTimer thumbnailTimer_;
    std::array<bool, viewer::kTagCount + 1> thumbnailsDue_{};  // index = tag
};

}  // namespace pitchboard
