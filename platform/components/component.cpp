// SPDX-License-Identifier: MIT
#include "components/component.h"

// Keeps owned components in insertion order: Adopt appends and sets the owner, a lookup returns
// the oldest match of a duplicated name, and destruction pops from the back.
TComponent::~TComponent()
{
    DestroyComponents();
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty())
        FComponents.pop_back();
}

TComponent* TComponent::FindComponent(const std::string& Name) const
{
    for (const auto& Component : FComponents)
        if (Component->Name() == Name) return Component.get();
    return nullptr;
}

void TComponent::Adopt(std::unique_ptr<TComponent> Component)
{
    Component->FOwner = this;
    FComponents.push_back(std::move(Component));
}
