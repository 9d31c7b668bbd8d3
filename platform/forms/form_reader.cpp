// SPDX-License-Identifier: MIT
#include "forms/form_reader.h"

#include "forms/class_registry.h"
#include "forms/form_parser.h"
#include "forms/form_properties.h"

namespace {

// Holds references to the form and the source name's text, so it must not outlive the ReadForm
// call that makes it.
class TFormReader {
public:
    TFormReader(TForm& Form, std::string_view Source) : FForm(Form), FSource(Source), FPublished(Form.Published()) {}

    void Read(const TFormObject& Root);

private:
    void SetProperties(TComponent& Target, const TFormObject& Object) const;
    void ReadControl(const TFormObject& Object);
    [[noreturn]] void Fail(const TFormObject& Object, std::string_view What) const
    {
        throw FormReadError({FSource, Object.Line, Object.Name + " : " + Object.ClassName}, What);
    }

    TForm& FForm;
    const std::string_view FSource;
    // Fetched once and kept for the whole read, since each TPropertyValue refers to its Methods
    // map.
    const TPublishedMembers FPublished;
};

void TFormReader::Read(const TFormObject& Root)
{
    const std::string FormClass = FForm.ClassName();
    if (Root.ClassName != FormClass) Fail(Root, "class differs from the form's class " + FormClass);
    // Must precede the children, because ReadControl compares their names with the form's.
    FForm.SetName(Root.Name);
    SetProperties(FForm, Root);
    for (const TFormObject& Child : Root.Children)
        ReadControl(Child);
}

void TFormReader::SetProperties(TComponent& Target, const TFormObject& Object) const
{
    for (const TFormProperty& Property : Object.Properties) {
        // A named local, because TPropertyValue keeps a reference to it and the error below needs
        // it too.
        const TFormLocation Location{FSource, Property.Line, Object.Name + "." + Property.Name};
        if (!SetFormProperty(Target, Property.Name, TPropertyValue(Property.Value, Location, FPublished.Methods)))
            throw FormReadError(Location, "unknown property");
    }
}

void TFormReader::ReadControl(const TFormObject& Object)
{
    // Reports the nested object, not its holder, and does so before anything is created.
    if (!Object.Children.empty()) Fail(Object.Children.front(), "only the form holds controls");
    if (Object.Name == FForm.Name() || FForm.FindComponent(Object.Name)) Fail(Object, "duplicate object name");
    std::unique_ptr<TControl> Created = CreateControl(Object.ClassName);
    if (!Created) Fail(Object, "unknown class");
    Created->SetName(Object.Name);
    // Ownership moves to the form here, so the code below uses the returned reference and no
    // longer Created.
    TControl& Control = FForm.InsertComponent(std::move(Created));
    FForm.InsertControl(Control);
    const auto Field = FPublished.Fields.find(Object.Name);
    // A control without a published field is fine; only a field that refuses the control is an
    // error.
    if (Field != FPublished.Fields.end() && !Field->second(Control))
        Fail(Object, "the form's field " + Object.Name + " cannot hold a " + Object.ClassName);
    SetProperties(Control, Object);
}

} // namespace

void ReadForm(TForm& Form, std::string_view Description, std::string_view SourceName)
{
    // The whole text is parsed before the form is touched, so a syntax error leaves it unchanged.
    const TFormObject Root = ParseFormDescription(Description, SourceName);
    TFormReader(Form, SourceName).Read(Root);
}
