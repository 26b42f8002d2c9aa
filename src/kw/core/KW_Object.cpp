// The root object: every object registers itself while it exists, so that commands and handlers can
// tell a live object from a stale or made-up reference before following it, and clears the references
// other objects hold to it when it goes.
#include "KW_Object.h"
#include "KW_Owned.h"
#include "KW_status.h"
#include <mutex>
#include <unordered_set>
#include "KW_Ref.h"

const KW_Option KW_Object::options[] = {
    KW_Option(static_cast<KW_Factory>(nullptr)),
    ROW_DELETE,
    KW_Option(static_cast<const KW_Option*>(nullptr)),
};

namespace {

// Commands come from several threads. Never destroyed: objects may outlive static destruction.
struct Registry {
    std::mutex lock;
    std::unordered_set<const void*> objects;
};

Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

}  // namespace

KW_Object::KW_Object() {
    Registry& r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    r.objects.insert(this);
}

// Whatever still refers to this object refers to nothing from now on.
KW_Object::~KW_Object() {
    while (referrers.count) static_cast<KW_Ref_Base*>(referrers.first()->data)->point(nullptr);
    Registry& r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    r.objects.erase(this);
}

bool KW_Object::live(const void* p) {
    if (!p) return false;
    Registry& r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    return r.objects.count(p) != 0;
}

// "delete": an action; destroys the object when it is one that exists.
KW_value KW_Object::m_delete(KW_Object& obj, const KW_value&) {
    if (!live(&obj)) return KW_value();
    if (dynamic_cast<const KW_Owned*>(&obj)) return KW_value::refusal(KW_ERROR_PARAM_REQUIRED);
    delete &obj;
    return KW_value();
}
