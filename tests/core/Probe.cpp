/*
 * Fills in the option tables of the Probe test classes and the class table _KW, in which the
 * interpreter finds classes by name. Each option table starts with a factory entry, binds named
 * options to static handlers through KW_member, and ends with a parent's table. Because of this,
 * Probe_Child's own "n" is listed ahead of the "n" it gets from Probe, and Probe reaches
 * KW_Object's options through its last entry. Every handler calls record before anything else, so
 * each test can see the argument and the number of calls.
 */
#include "Probe.h"
#include "core/KW_command.h"

const KW_Option Probe::options[] = {
    KW_Option(&Probe::create),
    KW_Option("n", KW_member<Probe, &Probe::m_n>),
    KW_Option("raw", KW_member<Probe, &Probe::m_raw>),
    KW_Option("f", KW_member<Probe, &Probe::m_f>),
    KW_Option("text", KW_member<Probe, &Probe::m_text>),
    KW_Option("self", KW_member<Probe, &Probe::m_self>),
    KW_Option("word", KW_member<Probe, &Probe::m_word>),
    KW_Option("block", KW_member<Probe, &Probe::m_block>),
    KW_Option("refuse", KW_member<Probe, &Probe::m_refuse>),
    KW_Option("ignore", KW_member<Probe, &Probe::m_ignore>),
    KW_Option(KW_Object::options),
};

const KW_Option Probe_Child::options[] = {
    KW_Option(&Probe_Child::create),
    KW_Option("n", KW_member<Probe_Child, &Probe_Child::m_n>),
    KW_Option("bl", KW_member<Probe_Child, &Probe_Child::m_bl>),
    KW_Option(Probe::options),
};

// A null factory: no object can be created under the name Probe_Abstract.
const KW_Option Probe_Abstract_options[] = {
    KW_Option(static_cast<KW_Factory>(nullptr)),
    KW_Option(Probe::options),
};

const KW_Option Probe_None_options[] = {
    KW_Option(&Probe::createNothing),
    KW_Option(Probe::options),
};

// The entry with both members null ends the table. extern "C" keeps the table's name unmangled.
extern "C" const KW_Class _KW[] = {
    {"KW_Object", KW_Object::options},
    {"Probe", Probe::options},
    {"Probe_Child", Probe_Child::options},
    {"Probe_Abstract", Probe_Abstract_options},
    {"Probe_None", Probe_None_options},
    {nullptr, nullptr},
};

namespace {

// Both factories note what they saw in KW_specialobject.
template <class T>
KW_Object* createNoting() {
    // When KW_specialobject is null, the factory stores "(none)", so a test can check what the
    // last factory call saw.
    Probe::special = KW_specialobject ? KW_specialobject : "(none)";
    return new T;
}

}  // namespace

KW_Object* Probe::create() { return createNoting<Probe>(); }
KW_Object* Probe_Child::create() { return createNoting<Probe_Child>(); }
KW_Object* Probe::createNothing() { return nullptr; }

std::atomic<int> Probe::destroyed{0};
std::string Probe::special;

// toInt leaves n unchanged when it refuses, so a query or a text argument returns the stored n.
KW_value Probe::m_n(Probe& p, const KW_value& a) {
    p.record(a);
    a.toInt(p.n);
    return KW_value::integer(p.n);
}

KW_value Probe::m_raw(Probe& p, const KW_value& a) {
    p.record(a);
    // An argument that was not given leaves raw as it is, so a query returns the stored payload as
    // an object reference.
    if (a.given()) p.raw = a.value;
    KW_value v(p.raw, KW_value::OBJECT);
    return v;
}

KW_value Probe::m_f(Probe& p, const KW_value& a) {
    p.record(a);
    a.toFloat(p.f);
    return KW_value::real(p.f);
}

KW_value Probe::m_text(Probe& p, const KW_value& a) {
    p.record(a);
    // toText gives null for every kind but text, so only a text replaces the copy. The copy in
    // std::string stays valid after the command text is gone.
    if (a.toText()) p.text = a.toText();
    return KW_value::text(p.text.c_str());
}

KW_value Probe::m_self(Probe& p, const KW_value& a) {
    p.record(a);
    return KW_value::object(&p);
}

KW_value Probe::m_word(Probe& p, const KW_value& a) {
    p.record(a);
    return KW_value::text("hello");
}

KW_value Probe::m_block(Probe& p, const KW_value& a) {
    p.record(a);
    return KW_value::block("a\0b", 3);
}

KW_value Probe::m_refuse(Probe& p, const KW_value& a) {
    p.record(a);
    return KW_value::refusal(KW_ERROR_UNKNOWN);
}

KW_value Probe::m_ignore(Probe& p, const KW_value& a) {
    p.record(a);
    // given() tells a set from a query: only a set answers that it ignored its argument.
    return a.given() ? KW_value::ignored() : KW_value::integer(0);
}

KW_value Probe_Child::m_n(Probe_Child& p, const KW_value& a) {
    p.record(a);
    int32_t v;
    // v is read only after toInt succeeds, so a refused argument leaves n as it was.
    if (a.toInt(v)) p.n = 1000 + v;
    return KW_value::integer(p.n);
}

KW_value Probe_Child::m_bl(Probe_Child& p, const KW_value& a) {
    p.record(a);
    return KW_value();
}
