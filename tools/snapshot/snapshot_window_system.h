// SPDX-License-Identifier: MIT
#pragma once
// The snapshot tool's window system: the real Qt windows, but an error box is recorded instead
// of shown, so that no one has to dismiss it.

#include "qt/qt_window_system.h"

#include <string>
#include <vector>

class TSnapshotWindowSystem : public TQtWindowSystem {
public:
    void ShowErrorBox(const std::string& Caption, const std::string& Text) override;

    // The text of every error box, in order.
    const std::vector<std::string>& Errors() const { return FErrors; }

private:
    std::vector<std::string> FErrors;
};
