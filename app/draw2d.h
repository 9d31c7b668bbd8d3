// SPDX-License-Identifier: MIT
#pragma once
// The program's one window: it greets the user and, on every click on its image, draws the
// figure mapped from user coordinates onto the image's pixels.

#include "components/form.h"
#include "components/image.h"
#include "usercoords/usercoords.h"

class TDraw2D : public TForm {
public:
    std::string ClassName() const override { return "TDraw2D"; }
    TPublishedMembers Published() override;
    std::string_view FormResource() const override;
    std::string FormResourceName() const override;

    // Published: named by the form description.
    TImage* Image1 = nullptr;
    // OnCreate: writes the greeting, creating the drawing surface, and names the image for
    // accessibility clients, its description the greeting.
    void Click(TObject* Sender);
    // The control's own Click, which fires OnClick, is not hidden by the handler of its name.
    using TForm::Click;
    // OnClick of Image1: draws the figure.
    void Triangle(TObject* Sender);

    // The mapping onto Image1 and the lines through it: the form's interface to the program's
    // mapping (usercoords/program_mapping.h, usercoords/user_lines.h), forwarding to it. The
    // figure does not come through here: figure/ lies below the form and draws on any form's
    // image (the benchmarks' and the tests' plain forms among them), so it calls the same
    // functions itself.
    void SetUserWindow(double XMin, double XMax, double YMin, double YMax);
    int UserToScreenX(double X) const;
    int UserToScreenY(double Y) const;
    void DrawUserLine(TUserPoint P1, TUserPoint P2, TColor AColor);
    void DrawHorzLine(double X1, double X2, double Y, TColor AColor);
    void DrawVertLine(double Y1, double Y2, double X, TColor AColor);
};

// The one window.
extern TDraw2D* Draw2D;
