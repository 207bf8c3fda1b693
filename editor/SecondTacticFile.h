// The second tactic: the one shown beside the main tactic and compared with
// it, never edited nor saved. It owns the tactic (SecondTactic), the path it
// was loaded from, and whether one has been loaded. Before the first load
// the tactic is an empty one (every word zero), which the pitch still draws
// on the pages that show an opponent.
#pragma once

#include <QString>

#include "editor/tactic/Cm_tactic.h"

class SecondTacticFile {
public:
    const TCmTactic& Tactic() const { return tactic_; }
    TCmTactic& Tactic() { return tactic_; }
    // The path of the last load that worked; empty before.
    const QString& FileName() const { return fileName_; }
    bool IsLoaded() const { return loaded_; }

    // Loads the file at `path` (as the window has it), all or nothing; on
    // failure nothing changes and ErrorText() says why.
    bool Load(const QString& path);
    const QString& ErrorText() const { return errorText_; }

private:
    TCmTactic tactic_;
    QString fileName_;
    bool loaded_ = false;
    QString errorText_;
};
