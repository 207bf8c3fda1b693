/*
 * Runs an export in short turns on the event loop: Start queues a turn, and each turn draws some
 * frames, reports progress and queues the next, until the last one writes the file. Cancel only
 * clears running_, which Turn checks on entry and again after Progress, since a slot may cancel.
 */
#include "editor/AnimationExportJob.h"

#include <QMetaObject>
#include <utility>

AnimationExportJob::AnimationExportJob(const pitch::PitchScene& scene, const QImage& background,
                                       const QString& fontName, const animation_plan::PlanOptions& options,
                                       QString path, QObject* parent)
    : QObject(parent), path_(std::move(path)) {
    // The scene points at its tactics, so the copy is redirected to the job's members; a null
    // pointer stays null.
    pitch::PitchScene own = scene;
    if (scene.mainTactic) {
        mainTactic_ = *scene.mainTactic;
        own.mainTactic = &mainTactic_;
    }
    if (scene.secondTactic) {
        secondTactic_ = *scene.secondTactic;
        own.secondTactic = &secondTactic_;
    }
    export_ = std::make_unique<animation_export::AnimationExport>(own, background, fontName, options);
}

AnimationExportJob::~AnimationExportJob() = default;

void AnimationExportJob::Start() {
    if (running_ || export_->Complete()) return;
    running_ = true;
    QueueTurn();
}

bool AnimationExportJob::Running() const { return running_; }

void AnimationExportJob::Cancel() {
    if (!running_) return;
    running_ = false;
    emit Cancelled();
}

void AnimationExportJob::QueueTurn() { QMetaObject::invokeMethod(this, &AnimationExportJob::Turn, Qt::QueuedConnection); }

void AnimationExportJob::Turn() {
    if (!running_) return;  // cancelled since this turn was queued
    // With 10 frames and 4 a turn, the turns draw 4, 4 and 2.
    for (int i = 0; i < framesPerTurn_ && export_->Step(); ++i) {
    }
    emit Progress(export_->Done(), export_->Total());
    if (!running_) return;  // cancelled from the progress report
    if (!export_->Complete()) {
        QueueTurn();
        return;
    }
    // Cleared first, so slots of Finished see Running() as false.
    running_ = false;
    QString error;
    const bool written = export_->Write(path_, error);
    emit Finished(written, error);
}
