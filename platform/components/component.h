// SPDX-License-Identifier: MIT
#pragma once
// The object model of the class library: components own the components inserted into them and
// free them, newest first, when they are freed themselves.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
    // The class name a form description uses for objects of this class.
    virtual std::string ClassName() const { return "TObject"; }
};

// An event handler; Sender is the object that fired the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject {
public:
    TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    ~TComponent() override;
    std::string ClassName() const override { return "TComponent"; }

    const std::string& Name() const { return FName; }
    void SetName(std::string Name) { FName = std::move(Name); }

    TComponent* Owner() const { return FOwner; }
    // Takes ownership of Component and returns it.
    template <class T>
    T& InsertComponent(std::unique_ptr<T> Component)
    {
        T& Inserted = *Component;
        Adopt(std::move(Component));
        return Inserted;
    }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent& Components(int Index) const { return *FComponents.at(static_cast<std::size_t>(Index)); }
    // Frees the owned components, newest first.
    void DestroyComponents();
    // The owned component of that name, or null.
    TComponent* FindComponent(const std::string& Name) const;

private:
    void Adopt(std::unique_ptr<TComponent> Component);

    std::string FName;
    TComponent* FOwner = nullptr;
    std::vector<std::unique_ptr<TComponent>> FComponents;
};
