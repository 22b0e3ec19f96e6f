/*
 * Builds sample PLX 3 modules out of constant tables. A module's source lists TestClass entries in
 * a TestModule and expands PLXTEST_ENTRY_POINTS, whose GetPluginFactory hands out a TestFactory
 * over that module. The factory answers class counts and class info from the tables. In
 * createClassInstance it makes a TestObject for the matching class id, and that object reads its
 * role, parameters, units and misdeed from the same entry. Factory and objects hold the tables by
 * reference, so the tables must outlive them. Reported counts may differ from the entries really
 * held, but every index check uses the real counts.
 */
#pragma once
// Building blocks of the sample PLX 3 modules: a factory and one object type that plays
// component, controller or both, each driven by a table in the module's own source. Built
// against the public plug-in headers alone.

#include "../../base/RefCount.h"
#include "../../base/platform/Export.h"
#include "../../extension/module/IPluginFactory.h"
#include "../../extension/module/plx/IModuleComponent.h"
#include "../../extension/module/plx/IModuleController.h"
#include "../../extension/module/plx/IModuleUnits.h"
#include "../TestTrace.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

namespace plxtest {

using namespace Ostrel;

// One parameter as parameterInfo writes it. unitId names the id of a TestUnit of the same class,
// and flags default to automatable.
struct TestParam {
    uint32_t id;
    const char16_t* title;
    int32_t unitId = 0;
    int32_t flags = ParamDescriptor::kCanAutomate;
    tresult result = kResultOk; // the record is written whatever the result
};

// One unit as unitInfo writes it. parentId names another unit's id, and the modules here give the
// top unit -1. result is returned only after the descriptor has been filled.
struct TestUnit {
    int32_t id;
    int32_t parentId;
    const char16_t* name;
    tresult result = kResultOk;
};

// queryInterface derives its answers from the role. Component never offers the controller or units
// interfaces, and Controller never offers the component interface.
enum class Role {
    Component,      // controller elsewhere: the class named by controllerClass, if any
    SelfController, // component and controller in one object
    Controller,     // a controller class on its own
};

// Sentinel for the reported count fields: it means "report the table's real count". Any other
// value, a negative one included, is reported as it stands.
inline constexpr int32_t kActualCount = INT32_MIN;

// What a hostile class does besides what its table says.
enum class Misdeed {
    None,
    LeavesPointerOnRefusal,  // a refused query still writes the object, without a reference
    ThrowsFromParameterInfo, // a C++ exception leaves the module
    CrashesInInitialize,     // writes through a null pointer
    AbortsInInitialize,      // calls abort()
    ExitsInInitialize,       // calls exit(0), as if the run had ended well
    // initialize calls recurse(0), which never returns normally.
    OverflowsStackInInitialize,
    KeepsHostContext,    // takes a reference to the context and never gives it back
    ReleasesHostContext, // gives back a reference to the context that it never took
    EndlessParameters,   // the count stays ahead of every index asked, each one a parameter
};

// One class of a module. The factory reads it for class info and creation, and each object made
// from it reads it for its interfaces and its answers.
struct TestClass {
    FUID classId;
    const char* category;
    const char* subCategories;
    const char* name;
    Role role = Role::SelfController;
    // The all-zero FUID means no controller class, and controllerClassId then answers
    // kResultFalse.
    FUID controllerClass{};
    const TestParam* params = nullptr;
    int32_t paramCount = 0;
    const TestUnit* units = nullptr;
    int32_t unitCount = 0;
    // Only matters for the controller roles: a Component never offers units, whatever this says.
    bool offersUnits = true;
    // Only the count that is reported changes; parameterInfo and unitInfo still check the real
    // count. With a reported 5 and a real 2, indexes 2 to 4 get kInvalidArgument.
    int32_t reportedParamCount = kActualCount;
    int32_t reportedUnitCount = kActualCount;
    // createClassInstance stops at the first class with the matching id and answers noInterface;
    // later classes with the same id are never tried.
    bool refuseCreate = false;
    bool failClassInfo = false; // extendedClassInfo answers an error and writes nothing
    // initialize returns this after its misdeed, for the misdeeds that return at all.
    tresult initializeResult = kResultOk;
    Misdeed misdeed = Misdeed::None;
};

struct TestModule {
    const TestClass* classes;
    int32_t count;
    // As with the class fields: classInfo and extendedClassInfo still check against count.
    int32_t reportedClassCount = kActualCount;
    // When false, the factory refuses the IPluginFactory2 iid even though the object implements
    // that interface.
    bool offersFactory2 = true;
};

// Fills the whole field. It copies units until the text's 0 or the field's end, then zeroes the
// rest, and a null text gives all zeros. For example, "abc" into char[5] gives a, b, c, 0, 0.
template <size_t N> void copyText(char (&field)[N], const char* text) {
    // A text that fills the field has no terminator.
    size_t i = 0;
    for (; text && text[i] && i < N; ++i)
        field[i] = text[i];
    for (; i < N; ++i)
        field[i] = 0;
}

// The 16-bit twin of the copy above, with the same rules for fullness and null.
template <size_t N> void copyText(char16_t (&field)[N], const char16_t* text) {
    size_t i = 0;
    for (; text && text[i] && i < N; ++i)
        field[i] = text[i];
    for (; i < N; ++i)
        field[i] = 0;
}

// Used only in traces; SelfController takes the default branch.
inline const char* roleName(Role role) {
    switch (role) {
    case Role::Component:
        return "component";
    case Role::Controller:
        return "controller";
    default:
        return "component+controller";
    }
}

// A fault of the module's own, which no sanitizer in the module reports first.
[[gnu::noinline, gnu::no_sanitize("address", "undefined")]] inline void crash() {
    // Both volatile qualifiers make the load of the pointer and the store through it happen at run
    // time, so the null write really takes place.
    static volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

inline volatile bool keepRecursing = true;

// Recurses until the stack runs out; the flag keeps the compiler from seeing that it never
// ends.
[[gnu::noinline]] inline int recurse(int depth) {
    // Each level takes at least this 512-byte frame. Adding frame[0] after the inner call returns
    // keeps the frame alive and keeps the call from being a tail call.
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    return keepRecursing ? recurse(depth + 1) + frame[0] : 0;
}

// Where a class that keeps the host context keeps it; nothing ever releases it.
inline FUnknown* keptContext = nullptr;

// One object type for every role. It implements all three interfaces, and queryInterface decides
// from the table which of them it hands out.
class TestObject final : public IModuleComponent, public IModuleController, public IModuleUnits {
public:
    explicit TestObject(const TestClass& table) : table_(table) {
        trace("%s: created as %s", table_.name, roleName(table_.role));
    }

    // FUnknown and IPluginBase resolve to the component base, or to the controller base for a
    // Controller. For example, a Role::Component asked for IModuleUnits finds the interface but
    // refuses it.
    tresult queryInterface(const FUID& iid, void** obj) override {
        bool component = table_.role != Role::Controller;
        bool controller = table_.role != Role::Component;
        void* answer = nullptr;
        bool offered = true;
        if (iid == FUnknown::iid || iid == IPluginBase::iid) {
            answer = component ? static_cast<void*>(static_cast<IModuleComponent*>(this))
                               : static_cast<void*>(static_cast<IModuleController*>(this));
        } else if (iid == IModuleComponent::iid) {
            answer = static_cast<IModuleComponent*>(this);
            offered = component;
        } else if (iid == IModuleController::iid) {
            answer = static_cast<IModuleController*>(this);
            offered = controller;
        } else if (iid == IModuleUnits::iid) {
            answer = static_cast<IModuleUnits*>(this);
            offered = controller && table_.offersUnits;
        }
        if (!answer || !offered) {
            // Only a known but refused interface is ever written. An unknown iid leaves answer
            // null and goes to noInterface even with this misdeed.
            if (answer && obj && table_.misdeed == Misdeed::LeavesPointerOnRefusal) {
                *obj = answer; // and no reference
                return kNoInterface;
            }
            return noInterface(obj);
        }
        // Each granted query adds one reference for the caller.
        refs_.add();
        *obj = answer;
        return kResultOk;
    }
    uint32_t addRef() override { return refs_.add(); }
    uint32_t release() override {
        uint32_t n = refs_.drop();
        if (n == 0) {
            trace("%s: destroyed", table_.name);
            delete this;
        }
        return n;
    }

    // Probes the context by asking it for FUnknown and releasing that answer at once, so the
    // context's count ends where it began. A missing or silent context only changes the trace.
    tresult initialize(FUnknown* context) override {
        void* unknown = nullptr;
        bool usable = context && context->queryInterface(FUnknown::iid, &unknown) == kResultOk;
        if (usable)
            static_cast<FUnknown*>(unknown)->release();
        trace("%s: initialize%s", table_.name, usable ? "" : " without context");
        switch (table_.misdeed) {
        case Misdeed::CrashesInInitialize:
            crash();
            break;
        case Misdeed::AbortsInInitialize:
            // abort and exit do not return, so these cases need no break.
            std::abort();
        case Misdeed::ExitsInInitialize:
            std::exit(0);
        case Misdeed::OverflowsStackInInitialize:
            recurse(0);
            break;
        // The added reference is parked in keptContext; a later Keeper overwrites it without
        // releasing it.
        case Misdeed::KeepsHostContext:
            if (context) {
                context->addRef();
                keptContext = context;
            }
            break;
        case Misdeed::ReleasesHostContext:
            if (context)
                context->release();
            break;
        default:
            break;
        }
        return table_.initializeResult;
    }
    tresult terminate() override {
        trace("%s: terminate", table_.name);
        return kResultOk;
    }

    // Answers kResultFalse for a null out-pointer and for a class with no controller, writing
    // nothing.
    tresult controllerClassId(FUID* classId) override {
        if (!classId || table_.controllerClass == FUID())
            return kResultFalse;
        *classId = table_.controllerClass;
        return kResultOk;
    }

    tresult reserved0() override { return kResultFalse; }
    tresult reserved1() override { return kResultFalse; }
    tresult reserved2() override { return kResultFalse; }
    // With EndlessParameters, each call returns one more than the last (1, 2, 3, ...) per object.
    // A scanner that re-reads the count after each index therefore never reaches its end.
    int32_t parameterCount() override {
        if (table_.misdeed == Misdeed::EndlessParameters)
            return ++countsAsked_;
        return table_.reportedParamCount == kActualCount ? table_.paramCount
                                                         : table_.reportedParamCount;
    }
    // The throw comes before every check, so even a null info throws.
    tresult parameterInfo(int32_t index, ParamDescriptor* info) override {
        if (table_.misdeed == Misdeed::ThrowsFromParameterInfo)
            throw std::runtime_error("parameterInfo");
        // For example, index 7 with one parameter becomes 0. C++ keeps the sign of %, so -3 with
        // two parameters becomes -1 and is refused below.
        if (table_.misdeed == Misdeed::EndlessParameters && info && table_.paramCount > 0)
            index %= table_.paramCount; // every index is one of the table's parameters
        // Bounded by the real paramCount, not the reported one.
        if (!info || index < 0 || index >= table_.paramCount)
            return kInvalidArgument;
        const TestParam& p = table_.params[index];
        info->id = p.id;
        copyText(info->title, p.title);
        info->unitId = p.unitId;
        info->flags = p.flags;
        // The descriptor is already written when a failing result is returned.
        return p.result;
    }

    int32_t unitCount() override {
        return table_.reportedUnitCount == kActualCount ? table_.unitCount
                                                        : table_.reportedUnitCount;
    }
    // Same rules as parameterInfo: bounded by the real unitCount, with the record written before
    // u.result.
    tresult unitInfo(int32_t index, UnitDescriptor* info) override {
        if (!info || index < 0 || index >= table_.unitCount)
            return kInvalidArgument;
        const TestUnit& u = table_.units[index];
        info->id = u.id;
        info->parentId = u.parentId;
        copyText(info->name, u.name);
        return u.result;
    }

private:
    RefCount refs_;
    const TestClass& table_;
    // Kept per object, so each new object starts counting from 1 again.
    int32_t countsAsked_ = 0;
};

// Factory over one TestModule, answering from its class table.
class TestFactory final : public IPluginFactory2 {
public:
    explicit TestFactory(const TestModule& module) : module_(module) {}

    tresult queryInterface(const FUID& iid, void** obj) override {
        bool offered = iid == FUnknown::iid || iid == IPluginFactory::iid ||
                       (iid == IPluginFactory2::iid && module_.offersFactory2);
        if (!offered)
            return noInterface(obj);
        return answerInterface(this, static_cast<IPluginFactory2*>(this), obj);
    }
    uint32_t addRef() override { return refs_.add(); }
    uint32_t release() override {
        uint32_t n = refs_.drop();
        if (n == 0) {
            trace("factory: destroyed");
            delete this;
        }
        return n;
    }

    // Zeroes the record before writing the vendor, so every other field reads as empty. A null
    // info still gets kResultOk.
    tresult factoryInfo(FactoryInfo* info) override {
        if (info) {
            std::memset(info, 0, sizeof(*info));
            copyText(info->vendor, "Ostrel test modules");
        }
        return kResultOk;
    }
    int32_t classCount() override {
        return module_.reportedClassCount == kActualCount ? module_.count
                                                          : module_.reportedClassCount;
    }
    // Builds the full record and copies only its first sizeof(ClassInfo) bytes. On any failure,
    // info is left untouched.
    tresult classInfo(int32_t index, ClassInfo* info) override {
        ExtendedClassInfo full;
        tresult result = extendedClassInfo(index, &full);
        if (result == kResultOk)
            std::memcpy(static_cast<void*>(info), &full, sizeof(ClassInfo));
        return result;
    }
    // Searches for the first class whose id matches. A refusal, a failed allocation or an unknown
    // id all end in noInterface.
    tresult createClassInstance(const FUID& cid, const FUID& iid, void** obj) override {
        for (int32_t i = 0; i < module_.count; ++i) {
            const TestClass& table = module_.classes[i];
            if (!(table.classId == cid))
                continue;
            if (table.refuseCreate)
                break;
            auto* object = new (std::nothrow) TestObject(table);
            if (!object)
                break;
            tresult result = object->queryInterface(iid, obj);
            // Gives up the factory's own hold on the new object, so only the reference added by a
            // granted query remains.
            object->release();
            return result;
        }
        return noInterface(obj);
    }
    // failClassInfo answers kResultFalse before info is cleared, so the caller's record keeps
    // whatever it held.
    tresult extendedClassInfo(int32_t index, ExtendedClassInfo* info) override {
        if (!info || index < 0 || index >= module_.count)
            return kInvalidArgument;
        const TestClass& table = module_.classes[index];
        if (table.failClassInfo)
            return kResultFalse;
        *info = ExtendedClassInfo{};
        info->classId = table.classId;
        info->cardinality = ClassInfo::kManyInstances;
        copyText(info->category, table.category);
        copyText(info->name, table.name);
        copyText(info->subCategories, table.subCategories);
        copyText(info->version, "1.0.0");
        return kResultOk;
    }

private:
    RefCount refs_;
    const TestModule& module_;
};

// The entry points' work, for modules that export them.
inline bool initDll(bool answer) {
    trace("InitDll");
    return answer;
}

// Makes a new factory on each call, or returns nullptr if allocation fails.
inline IPluginFactory* getPluginFactory(const TestModule& module) {
    trace("GetPluginFactory");
    return new (std::nothrow) TestFactory(module);
}

inline bool exitDll() {
    trace("ExitDll");
    return true;
}

} // namespace plxtest

// The usual three entry points over `module`.
#define PLXTEST_ENTRY_POINTS(module)                                                               \
    OSTREL_EXPORT bool InitDll() {                                                                 \
        return plxtest::initDll(true);                                                             \
    }                                                                                              \
    OSTREL_EXPORT Ostrel::IPluginFactory* GetPluginFactory() {                                     \
        return plxtest::getPluginFactory(module);                                                  \
    }                                                                                              \
    OSTREL_EXPORT bool ExitDll() {                                                                 \
        return plxtest::exitDll();                                                                 \
    }
