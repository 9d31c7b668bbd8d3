// SPDX-License-Identifier: MIT
#pragma once
// The program's window as the figure sees it, without a window system: a form whose client area
// holds one image aligned to it.

#include "components/form.h"
#include "components/image.h"
#include "figure/triangle_figure.h"

class TFigureHost {
public:
    TFigureHost(int Width, int Height)
    {
        Image.Align = alClient;
        Form.InsertControl(Image);
        Form.SetClientSize(Width, Height);
    }
    TFigureHost(const TFigureHost&) = delete;
    TFigureHost& operator=(const TFigureHost&) = delete;

    // One click's figure, as the image's OnClick draws it.
    void Click() { figure::Triangle(Form, Image); }

    TForm Form;
    TImage Image;
};
