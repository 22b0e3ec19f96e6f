/*
 * A plug-in factory that answers IPluginFactory through IPluginFactory3 from a list of registered
 * classes. Each registration keeps the 8-bit class info and a widened 16-bit copy made once, so
 * the info queries only copy out. createClassInstance calls the entry's create function with its
 * context and hands back the requested interface. Listing depends on the host's product info given
 * through provideHostContext, and a file-scope pointer marks one factory as current.
 */
#include "CPluginFactory.h"

#include "../../base/IPtr.h"
#include "../../base/TextUnits.h"
#include "IHostProductInfo.h"

#include <algorithm>
#include <cstring>

namespace Ostrel {

namespace {

// Holds no reference; the destructor clears it only for its own factory.
CPluginFactory* currentFactory = nullptr;

// Widens byte by byte up to the terminator and fills the rest with zeros; a full 8-bit field is
// cut at the 16-bit size.
template <size_t N, size_t M> void widen(const char (&in)[N], char16_t (&out)[M]) {
    std::u16string text = widened(fieldText(in));
    size_t n = std::min(text.size(), M);
    std::copy_n(text.begin(), n, out);
    // The tail is zeroed, so the 16-bit field is terminated whenever the text is shorter than it.
    std::fill(out + n, out + M, u'\0');
}

} // namespace

void makeUnicodeClassInfo(const ExtendedClassInfo& in, UnicodeClassInfo& out) {
    out.classId = in.classId;
    out.cardinality = in.cardinality;
    // Category fields are copied as bytes; only the text fields are widened.
    std::memcpy(out.category, in.category, sizeof out.category);
    widen(in.name, out.name);
    out.classFlags = in.classFlags;
    std::memcpy(out.subCategories, in.subCategories, sizeof out.subCategories);
    widen(in.vendor, out.vendor);
    widen(in.version, out.version);
    widen(in.sdkVersion, out.sdkVersion);
}

CPluginFactory::CPluginFactory(const FactoryInfo& info) : info_(info) {}

CPluginFactory::~CPluginFactory() {
    if (currentFactory == this)
        currentFactory = nullptr;
}

CPluginFactory* CPluginFactory::current() {
    return currentFactory;
}
void CPluginFactory::makeCurrent() {
    currentFactory = this;
}

tresult CPluginFactory::queryInterface(const FUID& iid, void** obj) {
    // All four interfaces are answered with the same IPluginFactory3 pointer.
    if (iid == FUnknown::iid || iid == IPluginFactory::iid || iid == IPluginFactory2::iid ||
        iid == IPluginFactory3::iid)
        return answerInterface(this, static_cast<IPluginFactory3*>(this), obj);
    return noInterface(obj);
}

uint32_t CPluginFactory::addRef() {
    return refs_.add();
}

uint32_t CPluginFactory::release() {
    uint32_t n = refs_.drop();
    if (n == 0)
        delete this;
    return n;
}

tresult CPluginFactory::factoryInfo(FactoryInfo* info) {
    if (info)
        *info = info_;
    return kResultOk;
}

int32_t CPluginFactory::classCount() {
    // Outside the listed state the host sees no classes, though createClassInstance still searches
    // all of them.
    return listingState_ == kListed ? classes_.count() : 0;
}

tresult CPluginFactory::classInfo(int32_t index, ClassInfo* info) {
    if (!info || !validIndex(index))
        return kInvalidArgument;
    // The first sizeof(ClassInfo) bytes of the extended record serve as the ClassInfo, the same
    // layout that the ClassInfo overload of registerClass relies on.
    std::memcpy(static_cast<void*>(info), &classes_.at(index).info8, sizeof(ClassInfo));
    return kResultOk;
}

tresult CPluginFactory::extendedClassInfo(int32_t index, ExtendedClassInfo* info) {
    if (!info || !validIndex(index))
        return kInvalidArgument;
    *info = classes_.at(index).info8;
    return kResultOk;
}

tresult CPluginFactory::unicodeClassInfo(int32_t index, UnicodeClassInfo* info) {
    if (!info || !validIndex(index))
        return kInvalidArgument;
    *info = classes_.at(index).info16;
    return kResultOk;
}

tresult CPluginFactory::createClassInstance(const FUID& cid, const FUID& iid, void** obj) {
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    for (const ClassEntry& entry : classes_) {
        if (!(entry.info16.classId == cid))
            continue;
        // Only the first matching entry is tried.
        FUnknown* object = entry.create(entry.context);
        if (!object)
            break;
        tresult r = object->queryInterface(iid, obj);
        object->release(); // the caller keeps the query's reference, or the object goes
        if (r == kResultOk && *obj)
            return kResultOk;
        *obj = nullptr;
        // A failed query ends the search; an unknown class id also gives kNoInterface.
        break;
    }
    return kNoInterface;
}

tresult CPluginFactory::provideHostContext(FUnknown* context) {
    IPtr<IHostProductInfo> product = queryPtr<IHostProductInfo>(context);
    if (product)
        listingState_ = product->withholdExtensionClasses() == 0 ? kListed : kWithheld;
    return kResultOk;
}

bool CPluginFactory::registerClass(const ExtendedClassInfo* info, CreateFunction create,
                                   void* context) {
    if (!info || !create)
        return false;
    ClassEntry entry;
    entry.info8 = *info;
    makeUnicodeClassInfo(*info, entry.info16);
    entry.create = create;
    // The context is stored and handed to create for every instance.
    entry.context = context;
    return classes_.append(entry);
}

bool CPluginFactory::registerClass(const ClassInfo* info, CreateFunction create, void* context) {
    if (!info)
        return false;
    ExtendedClassInfo extended;
    // Extended fields past ClassInfo stay zero; create is checked by the overload called next.
    std::memset(static_cast<void*>(&extended), 0, sizeof extended);
    std::memcpy(static_cast<void*>(&extended), info, sizeof(ClassInfo));
    return registerClass(&extended, create, context);
}

} // namespace Ostrel
