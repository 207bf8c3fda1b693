// Share codes that reach the window without the menu: Ctrl+V (the paste
// keys) while no text field has the keyboard, with a code on the clipboard,
// and text holding a code dropped onto the window. Each is reported as the
// text that holds the code; what follows is the import dialog's.
//
// The paste keys are a window shortcut, so a text field that takes them
// (a line edit, the import dialog's own field) keeps them. A drop that
// carries a tactic file is left to the window's file drop.
#pragma once

#include <QObject>
#include <QString>

class QMimeData;
class QShortcut;
class QWidget;

class ShareCodeArrivals : public QObject {
    Q_OBJECT

public:
    // Watches `window`'s drops and installs the paste shortcut on it.
    explicit ShareCodeArrivals(QWidget* window);

    // The text a drag carries when it holds a share code and no file:
    // empty otherwise.
    static QString CodeTextOf(const QMimeData* data);
    // The paste keys: the clipboard's text when it holds a code and the
    // keyboard is not in a text field; empty otherwise.
    QString PastedCodeText() const;

signals:
    void CodeArrived(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QShortcut* paste_;
};
