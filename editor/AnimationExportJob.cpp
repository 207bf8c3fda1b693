#include "editor/AnimationExportJob.h"

#include <QTimer>
#include <utility>

AnimationExportJob::AnimationExportJob(const pitch::PitchScene& scene, const QImage& background,
                                       const QString& fontName, const animation_plan::PlanOptions& options,
                                       QString path, QObject* parent)
    : QObject(parent), path_(std::move(path)), timer_(new QTimer(this)) {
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
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &AnimationExportJob::Turn);
}

AnimationExportJob::~AnimationExportJob() = default;

void AnimationExportJob::Start() { timer_->start(); }

bool AnimationExportJob::Running() const { return timer_->isActive(); }

void AnimationExportJob::Cancel() {
    if (!timer_->isActive()) return;
    timer_->stop();
    emit Cancelled();
}

void AnimationExportJob::Turn() {
    for (int i = 0; i < framesPerTurn_ && export_->Step(); ++i) {
    }
    emit Progress(export_->Done(), export_->Total());
    if (!export_->Complete() || !timer_->isActive()) return;  // cancelled from the progress report
    timer_->stop();
    QString error;
    const bool written = export_->Write(path_, error);
    emit Finished(written, error);
}
