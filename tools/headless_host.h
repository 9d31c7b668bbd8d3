#pragma once
// Runs the program's window without a window system: the form is read from its description,
// its OnCreate handler runs, and the host stands in for the window's client area and clicks.
// A handler's error ends that handler and is recorded; the host carries on.

#include "main_window.h"

#include <memory>
#include <string>
#include <vector>

class THeadlessHost {
public:
    // Builds the window with a 270 x 275 client area, as the program starts.
    THeadlessHost();

    void Resize(int ClientWidth, int ClientHeight);
    void Click();

    const TDraw2D& Form() const { return *FForm; }
    const TBitmap& Surface() const;
    // What the client area shows: the surface stretched over it.
    TBitmap View() const;
    const std::vector<std::string>& Errors() const { return FErrors; }

private:
    template <class F>
    void Handle(F&& Handler);

    std::unique_ptr<TDraw2D> FForm;
    std::vector<std::string> FErrors;
};
