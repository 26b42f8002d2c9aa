// A reference from one object to another that becomes none when the other is destroyed, whatever the
// order in which their owners delete them. The object referred to keeps the chain of references to it
// and clears them as it goes (KW_Object's destructor), so a reference never outlives its object.
//
// Reading a reference is a plain load: the audio path follows references without touching the
// registry. Setting, clearing and deleting happen off that path, as every change to a graph does.
#pragma once
#include "KW_Chain.h"
#include "KW_Object.h"

class KW_Ref_Base {
public:
    KW_Ref_Base() = default;
    KW_Ref_Base(const KW_Ref_Base&) = delete;
    KW_Ref_Base& operator=(const KW_Ref_Base&) = delete;
    ~KW_Ref_Base() { point(nullptr); }

protected:
    KW_Object* target() const { return to; }
    // Refers to o from now on (none: to nothing); o must be live.
    void point(KW_Object* o) {
        if (o == to) return;
        if (to) to->referrers.remove(&link);
        to = o;
        if (o) o->referrers.add(&link);
    }

private:
    friend class KW_Object;
    KW_Object* to = nullptr;
    KW_Chain_Item link{this};  // in the chain of the object referred to
};

template <class T>
class KW_Ref : public KW_Ref_Base {
public:
    KW_Ref& operator=(T* t) {
        point(t);
        return *this;
    }
    operator T*() const { return static_cast<T*>(target()); }
    T* operator->() const { return *this; }
};
