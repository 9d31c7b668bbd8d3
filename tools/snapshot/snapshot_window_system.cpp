// SPDX-License-Identifier: MIT
#include "tools/snapshot/snapshot_window_system.h"

// Keeps the text alone; any entry makes Snapshot return 1 unless RunSteps failed.
void TSnapshotWindowSystem::ShowErrorBox(const std::string&, const std::string& Text)
{
    FErrors.push_back(Text);
}
