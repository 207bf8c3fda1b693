// One export of File > Export Animation… while the window goes on: the
// frames drawn a few at a time from the event loop (never a busy loop, so
// the progress bar and its Cancel answer), then the file written through the
// save-file helper. Cancel stops it before the file is written, so nothing
// is left on disk. The job holds its own copies of the tactics.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "editor/AnimationExport.h"
#include "editor/tactic/Cm_tactic.h"

class AnimationExportJob : public QObject {
    Q_OBJECT

public:
    // `scene`'s tactics are copied; its tab says how the second is drawn.
    AnimationExportJob(const pitch::PitchScene& scene, const QImage& background, const QString& fontName,
                       const animation_plan::PlanOptions& options, QString path, QObject* parent = nullptr);
    ~AnimationExportJob() override;

    // Starts drawing from the event loop.
    void Start();
    // Stops before the file is written (Finished is not sent; Cancelled is).
    void Cancel();
    bool Running() const;
    int Total() const { return export_->Total(); }
    const QString& Path() const { return path_; }
    // The frames drawn in one turn of the event loop (tests make it 1).
    void SetFramesPerTurn(int frames) { framesPerTurn_ = frames < 1 ? 1 : frames; }

signals:
    // Frames drawn so far of Total(); the last report is Total() before the file is written.
    void Progress(int done, int total);
    // The file is written (`written`), or could not be: `error` for the user.
    void Finished(bool written, const QString& error);
    void Cancelled();

private:
    void Turn();
    // The next turn, after the events waiting now (a posted call, never a busy loop).
    void QueueTurn();

    TCmTactic mainTactic_;
    TCmTactic secondTactic_;
    std::unique_ptr<animation_export::AnimationExport> export_;
    QString path_;
    bool running_ = false;
    int framesPerTurn_ = 4;
};
