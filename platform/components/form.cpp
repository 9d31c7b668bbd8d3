// SPDX-License-Identifier: MIT
#include "components/form.h"

// Stores the reported client size, then stretches the alClient controls over it; a control
// inserted later keeps its bounds until the next Realign.
void TForm::SetClientSize(int Width, int Height)
{
    FClientWidth = Width;
    FClientHeight = Height;
    Realign();
}

void TForm::InsertControl(TControl& Control)
{
    FControls.push_back(&Control);
}

void TForm::Realign()
{
    for (TControl* Control : FControls)
        if (Control->Align == alClient) Control->SetBounds(0, 0, FClientWidth, FClientHeight);
}

void TForm::DoCreate()
{
    if (OnCreate) OnCreate(this);
}
