// The tactic sheet drawn: one landscape page with the whole main tactic (see
// pitch/SheetLayout.h for where things go), optionally with the second tactic
// on every small pitch, as a PDF (vector: text stays text, markers stay
// shapes), as a PNG picture (150 or 300 dpi), or on any QPainter (a printer,
// a print preview). Texts follow the interface language.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPageSize>
#include <QString>
#include <cstdint>
#include <vector>

#include "editor/pitch/PitchGeometry.h"
#include "editor/pitch/PitchPainter.h"
#include "editor/tactic/Captions.h"

class QPainter;
class QPrinter;
class TCmTactic;

namespace tactic_sheet {

struct SheetContent {
    const TCmTactic* mainTactic = nullptr;
    QString mainName;                       // the display name, as LabelTN1 shows it
    // The main tactic's fingerprint and edition, at the title line's right
    // end; empty: nothing there.
    QString mainIdentity;
    const TCmTactic* secondTactic = nullptr;  // none: the main tactic alone
    QString secondName;
    // How the second tactic is drawn: overlaid as on Compare, or as the
    // opponent as on Anti and Options (General counts as Compare).
    pitch::PitchTab secondView = pitch::PitchTab::Compare;
    QColor mainBrushColor = pitch::ToQColor(pitch::StartColors(pitch::ColorGroup::Main).brush);
    QColor mainPenColor = pitch::ToQColor(pitch::StartColors(pitch::ColorGroup::Main).pen);
    QColor secondBrushColor = pitch::ToQColor(pitch::StartColors(pitch::ColorGroup::Second).brush);
    QColor secondPenColor = pitch::ToQColor(pitch::StartColors(pitch::ColorGroup::Second).pen);
    Language language = Language::English;
    QImage background;  // the editor's 331 x 401 pitch picture
};

// The page size for the system's locale: Letter where it is the custom (the
// United States, Canada, Mexico, the Philippines and a few countries of
// Central and South America), A4 everywhere else.
QPageSize::PageSizeId DefaultPageSize();

// The title line: the main tactic's name, and the second one's with how it
// is drawn.
QString SheetTitle(const SheetContent& content);

// Draws the sheet on `painter` over `page` (in the painter's coordinates);
// text heights follow the painter's device's resolution. On a vector page (a
// PDF, a printer) every marker is one disc path moved to its centre, the
// numbers of markers that do not touch are one glyph run, and points lie on
// whole 1/1200 inch: it looks the same and writes a page that compresses in a
// third of the time.
void PaintSheet(QPainter& painter, const QRectF& page, const SheetContent& content);

// The sheet on a picture: the page at `dpi` dots per inch, landscape.
QImage SheetPicture(const SheetContent& content, QPageSize::PageSizeId size, int dpi);

// The sheet's PNG file: the page at `dpi` (SheetPicture) with its resolution,
// as picture_export::WritePngTo writes it (8-bit RGB); what WriteSheetPng
// writes.
QByteArray SheetPngFile(const SheetContent& content, QPageSize::PageSizeId size, int dpi);

// Writes the sheet as a PDF or PNG file through platform::WriteNewFile
// (complete or not at all). False with a sentence for the user in `error`.
bool WriteSheetPdf(const QString& path, const SheetContent& content, QPageSize::PageSizeId size,
                   QString& error);
bool WriteSheetPng(const QString& path, const SheetContent& content, QPageSize::PageSizeId size, int dpi,
                   QString& error);

// The sheet on a printer set up by the caller (or a print preview's): the
// page landscape in the page size it has, drawn over its printable area.
void PrintSheet(QPrinter& printer, const SheetContent& content);

// The file the export writes for a name from the save dialog and the file
// type chosen there (its filter entry, empty when unknown): a name ending in
// ".pdf" or ".png" (any case) is kept; any other gets ".png" when the PNG type
// was chosen and ".pdf" otherwise.
QString SheetFilePath(const QString& name, const QString& chosenFilter);

// True when `path` ends in ".png" (any case): the file type the save
// dialog's choice or the command line asks for; anything else is a PDF.
bool IsPngPath(const QString& path);

}  // namespace tactic_sheet
