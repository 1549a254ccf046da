// The automation object driven by name, as a script or another language's late binding drives it:
// every member reached by name does what its slot does, wrong calls are refused with the
// automation errors, and the type information lists the same members.
#include "platform/com/Variant.h"
#include "tests/support/DesignerFixture.h"
#include "tests/support/TestSupport.h"

#include <QSet>
#include <algorithm>
#include <functional>

using namespace testing_support;
using plat::VARIANT;
using plat::VARIANT_BOOL;

namespace {

VARIANT i4(int32_t value) {
    VARIANT v;
    v.vt = plat::VT_I4;
    v.lVal = value;
    return v;
}

VARIANT boolean(bool value) {
    VARIANT v;
    v.vt = plat::VT_BOOL;
    v.boolVal = plat::toVariantBool(value);
    return v;
}

// Not owned: the caller keeps the string alive for the call.
VARIANT string(const plat::Bstr &text) {
    // The VARIANT only borrows the string's pointer; byName never clears its arguments, so the
    // Bstr keeps ownership.
    VARIANT v;
    v.vt = plat::VT_BSTR;
    v.bstrVal = text.get();
    return v;
}

// What a call answered: its result code and the value it gave back, in printable form.
struct Outcome {
    plat::HRESULT hr;
    std::string value;
    // A defaulted comparison, so a call by name matches its slot only when both the result code
    // and the printed value agree.
    bool operator==(const Outcome &) const = default;
};

// The code is printed in hex to make failure messages readable.
std::ostream &operator<<(std::ostream &os, const Outcome &o) {
    return os << std::hex << uint32_t(o.hr) << std::dec << " \"" << o.value << '"';
}

// Each value is printed as a type tag followed by the value. An empty VARIANT gives "", so a
// method without a result and a failed slot call print the same.
std::string text(const VARIANT &v) {
    switch (v.vt) {
    case plat::VT_I4: return "long " + std::to_string(v.lVal);
    case plat::VT_BOOL: return "bool " + std::to_string(v.boolVal);
    case plat::VT_BSTR: return "string " + plat::fromBstr(v.bstrVal).toStdString();
    case plat::VT_EMPTY: return "";
    default: return "type " + std::to_string(v.vt);
    }
}

// A late-bound call: the name's dispid, then Invoke with the arguments given first to last.
Outcome byName(IVeltoraApp *app, const char16_t *name, uint16_t flags, std::vector<VARIANT> args,
               uint32_t *argError = nullptr) {
    // If the name does not resolve, its failure code is returned with no value and Invoke is not
    // called.
    int32_t id = 0;
    char16_t *names[] = {const_cast<char16_t *>(name)};
    const plat::HRESULT found = app->GetIDsOfNames(plat::IID{}, names, 1, 0, &id);
    if (plat::FAILED(found)) return {found, {}};
    // The arguments are reversed because a dispatch call expects them from last to first. For
    // ResizeWorkSpace(5, 6, 500, 300) the array sent is 300, 500, 6, 5.
    std::reverse(args.begin(), args.end());
    // A property put marks its single argument as the named new value; every other kind of call
    // passes no named arguments.
    int32_t newValue = plat::DISPID_PROPERTYPUT;
    plat::DISPPARAMS params{args.data(), &newValue, uint32_t(args.size()),
                            flags == plat::DISPATCH_PROPERTYPUT ? 1u : 0u};
    // The result is cleared after it has been printed, which frees any string the call handed
    // back.
    VARIANT result;
    uint32_t ignored = 0;
    const plat::HRESULT hr =
        app->Invoke(id, plat::IID{}, 0, flags, &params, &result, nullptr, argError ? argError : &ignored);
    Outcome out{hr, text(result)};
    plat::VariantClear(&result);
    return out;
}

// The same call through the slot, its result in the same form.
template <typename T>
Outcome early(plat::HRESULT hr, T value) {
    VARIANT v;
    if constexpr (std::is_same_v<T, VARIANT_BOOL>) {
        v.vt = plat::VT_BOOL;
        v.boolVal = value;
    } else if constexpr (std::is_same_v<T, plat::BSTR>) {
        v.vt = plat::VT_BSTR;
        v.bstrVal = value;
    } else {
        v.vt = plat::VT_I4;
        v.lVal = int32_t(value);
    }
    Outcome out{hr, plat::SUCCEEDED(hr) ? text(v) : std::string()};
    plat::VariantClear(&v);
    return out;
}
// This overload serves slots that give back nothing but a result code.
Outcome early(plat::HRESULT hr) { return {hr, {}}; }

// A slot that gives back a value of type T through its last parameter.
template <typename T, typename F>
Outcome withResult(F slot) {
    // The value starts value-initialised, so a slot that does not write it still gives a defined
    // value.
    T value{};
    const plat::HRESULT hr = slot(&value);
    return early(hr, value);
}

// A getter's slot as a call.
template <typename T>
std::function<Outcome(IVeltoraApp *)> getter(plat::HRESULT (IVeltoraApp::*get)(T *)) {
    // This adapts a getter's member pointer into a call on whichever object it is given.
    return [get](IVeltoraApp *a) { return withResult<T>([&](T *value) { return (a->*get)(value); }); };
}

struct Call {
    const char16_t *name;
    uint16_t flags;
    std::vector<VARIANT> args;
    std::function<Outcome(IVeltoraApp *)> slot;
    // Calls marked false are skipped on the bound designer.
    bool withWindow;  // also made on a bound designer: it opens no dialog there
};

class LateBoundAutomationTest : public DesignerTest {
protected:
    // Every member but BindTo and PrintToFax (their own tests), CloseQuery last, each with the arguments of its slot twin.
    std::vector<Call> calls() {
        using I = IVeltoraApp;
        // Each flag property becomes a put and then a get, so the get reads back the value just
        // written, by name and then by slot.
        const auto flag = [](const char16_t *name, plat::HRESULT (I::*get)(VARIANT_BOOL *),
                             plat::HRESULT (I::*put)(VARIANT_BOOL), bool value) {
            return std::vector<Call>{
                {name, plat::DISPATCH_PROPERTYPUT, {boolean(value)},
                 [put, value](I *a) { return early((a->*put)(plat::toVariantBool(value))); }, true},
                {name, plat::DISPATCH_PROPERTYGET, {}, getter(get), true}};
        };
        // The strings in these arguments point into the fixture's Bstr members, which outlive
        // every call made from this table.
        std::vector<Call> table = {
            {u"ResizeWorkSpace", plat::DISPATCH_METHOD, {i4(5), i4(6), i4(500), i4(300)},
             [](I *a) { return early(a->ResizeWorkSpace(5, 6, 500, 300)); }, true},
            {u"Load", plat::DISPATCH_METHOD, {string(FDocument)},
             [this](I *a) { return withResult<VARIANT_BOOL>([&](VARIANT_BOOL *r) { return a->Load(FDocument.get(), r); }); },
             true},
            {u"Close", plat::DISPATCH_METHOD, {},
             [](I *a) { return withResult<VARIANT_BOOL>([&](VARIANT_BOOL *r) { return a->Close(r); }); },
             true},
            {u"NewNamedFromModel", plat::DISPATCH_METHOD, {string(FNewName), string(FDocument)},
             [this](I *a) { return withResult<VARIANT_BOOL>([&](VARIANT_BOOL *r) { return a->NewNamedFromModel(FNewName.get(), FDocument.get(), r); }); },
             true},
            {u"NewAssist", plat::DISPATCH_METHOD, {},
             [](I *a) { return withResult<int32_t>([&](int32_t *r) { return a->NewAssist(r); }); },
             false},
            {u"NewNamed", plat::DISPATCH_METHOD, {string(FNewName)},
             [this](I *a) { return withResult<VARIANT_BOOL>([&](VARIANT_BOOL *r) { return a->NewNamed(FNewName.get(), r); }); },
             false},
            {u"NewNamedAssist", plat::DISPATCH_METHOD, {string(FNewName)},
             [this](I *a) { return withResult<VARIANT_BOOL>([&](VARIANT_BOOL *r) { return a->NewNamedAssist(FNewName.get(), r); }); },
             false},
            {u"ExportToFile", plat::DISPATCH_METHOD, {string(FDocument), string(FNewName), i4(efBmp)},
             [this](I *a) { return early(a->ExportToFile(FDocument.get(), FNewName.get(), efBmp)); }, true},
            {u"Print", plat::DISPATCH_METHOD, {boolean(true)},
             [](I *a) { return early(a->Print(plat::VARIANT_TRUE)); }, false},
            {u"Logo", plat::DISPATCH_PROPERTYPUT, {i4(77)}, [](I *a) { return early(a->put_Logo(77)); }, true},
            {u"Logo", plat::DISPATCH_PROPERTYGET, {}, getter(&I::get_Logo), true},
            {u"Title", plat::DISPATCH_PROPERTYPUT, {string(FTitle)},
             [this](I *a) { return early(a->put_Title(FTitle.get())); }, true},
            {u"Title", plat::DISPATCH_PROPERTYGET, {}, getter(&I::get_Title), true},
            {u"Layout", plat::DISPATCH_PROPERTYPUT, {i4(laBoth)}, [](I *a) { return early(a->put_Layout(laBoth)); },
             true},
            {u"Layout", plat::DISPATCH_PROPERTYGET, {}, getter(&I::get_Layout), true},
            {u"PrinterIndex", plat::DISPATCH_PROPERTYPUT, {i4(-1)},
             [](I *a) { return early(a->put_PrinterIndex(-1)); }, true},
            {u"PrinterIndex", plat::DISPATCH_PROPERTYGET, {}, getter(&I::get_PrinterIndex), true},
        };
        const std::vector<Call> flags[] = {
            flag(u"CanExit", &I::get_CanExit, &I::put_CanExit, false),
            flag(u"VeltoraTools", &I::get_VeltoraTools, &I::put_VeltoraTools, false),
            flag(u"InterfaceForFiles", &I::get_InterfaceForFiles, &I::put_InterfaceForFiles, false),
            flag(u"ShowStatusBar", &I::get_ShowStatusBar, &I::put_ShowStatusBar, false),
            flag(u"InterfaceForHelp", &I::get_InterfaceForHelp, &I::put_InterfaceForHelp, false),
            flag(u"InterfaceForDB", &I::get_InterfaceForDB, &I::put_InterfaceForDB, false),
            flag(u"InterfaceForCliparts", &I::get_InterfaceForCliparts, &I::put_InterfaceForCliparts, true),
            flag(u"InterfaceForFax", &I::get_InterfaceForFax, &I::put_InterfaceForFax, true),
            flag(u"SilentClose", &I::get_SilentClose, &I::put_SilentClose, true),
            flag(u"InterfaceForPrint", &I::get_InterfaceForPrint, &I::put_InterfaceForPrint, false),
            flag(u"OrvaneTools", &I::get_OrvaneTools, &I::put_OrvaneTools, false),
        };
        // The flag pairs follow the fixed members, and CloseQuery is pushed last.
        for (const std::vector<Call> &pair : flags) table.insert(table.end(), pair.begin(), pair.end());
        table.push_back({u"CloseQuery", plat::DISPATCH_METHOD, {},
                         [](I *a) { return withResult<VARIANT_BOOL>([&](VARIANT_BOOL *r) { return a->CloseQuery(r); }); },
                         true});
        return table;
    }

    // Each call by name, then by its slot: the same answer, the same state afterwards.
    void expectSameAsSlots(IVeltoraApp *target, bool bound) {
        for (const Call &call : calls()) {
            if (bound && !call.withWindow) continue;
            SCOPED_TRACE(QString::fromUtf16(call.name).toStdString() + (bound ? " bound" : " unbound") +
                         " flags " + std::to_string(call.flags));
            // The call by name runs first and then its slot twin runs on the same object, so every
            // member runs twice, and the slot sees whatever state the call by name left.
            const Outcome late = byName(target, call.name, call.flags, call.args);
            EXPECT_EQ(late, call.slot(target));
        }
    }

    // These strings are filled in by the test before the table is built. The arguments only borrow
    // them.
    plat::Bstr FDocument;
    plat::Bstr FNewName;
    plat::Bstr FTitle{QStringLiteral("Título por nome")};
};

TEST_F(LateBoundAutomationTest, EveryMemberByNameAnswersAsItsSlot) {
    const QString document = tempFile(QStringLiteral("nomes.etq"));
    makeDocument(document);
    *FDocument.out() = plat::toBstr(document);
    *FNewName.out() = plat::toBstr(tempFile(QStringLiteral("novo.etq")));

    // A fresh, unbound object; it is released at the end of this statement.
    expectSameAsSlots(createApp().get(), false);

    // SilentClose keeps the bound designer from asking questions while documents are replaced,
    // which the empty message list then confirms.
    ASSERT_EQ(app()->put_SilentClose(plat::VARIANT_TRUE), plat::S_OK);
    expectSameAsSlots(app(), true);
    EXPECT_TRUE(ui().messages().isEmpty());
    // This waits for the window to disappear after CloseQuery has run on the bound designer.
    EXPECT_TRUE(testing_support::waitUntil([&] { return !desktop(); }));  // CloseQuery by name let it go

    // BindTo by name binds as the slot does.
    plat::ComPtr<IVeltoraApp> other = createApp();
    VARIANT nothing;
    // BindTo receives 0 and three empty VARIANTs and answers S_OK with no value.
    EXPECT_EQ(byName(other.get(), u"BindTo", plat::DISPATCH_METHOD, {i4(0), nothing, nothing, nothing}),
              (Outcome{plat::S_OK, {}}));
    EXPECT_LT(other->BindTo(0, nullptr, nullptr, nullptr), 0);  // it is bound: a second BindTo is refused
    VARIANT_BOOL mayClose = 0;
    EXPECT_EQ(other->CloseQuery(&mayClose), plat::S_OK);
}

TEST_F(LateBoundAutomationTest, PrintToFaxHandsItsListBackByReference) {
    makeDocument(tempFile(QStringLiteral("fax.etq")));
    plat::Bstr files;
    VARIANT list;
    list.vt = plat::VT_BYREF | plat::VT_BSTR;
    // The VARIANT points at the Bstr's storage, so the string written by the callee lands in
    // files.
    list.pbstrVal = files.out();
    // The lower-case name still resolves, so this lookup does not depend on letter case.
    EXPECT_EQ(byName(app(), u"printtofax", plat::DISPATCH_METHOD, {list}).hr, plat::S_OK);
    EXPECT_TRUE(files.toString().endsWith(QStringLiteral("\r\n"))) << files.toString().toStdString();
}

TEST_F(LateBoundAutomationTest, WrongCallsAreRefusedBeforeTheSlot) {
    uint32_t argError = 99;
    const plat::Bstr file(QStringLiteral("/nao/existe.etq"));
    const struct {
        const char *what;
        const char16_t *name;
        uint16_t flags;
        std::vector<VARIANT> args;
        plat::HRESULT expected;
        // For example, in ResizeWorkSpace's four arguments the string is the second from the
        // first, which is 4 - 1 - 1 = 2 counted from the last.
        uint32_t argError;  // position counted from the last argument; 99: not set
    } table[] = {
        {"unknown name", u"Carregar", plat::DISPATCH_METHOD, {}, plat::DISP_E_UNKNOWNNAME, 99},
        {"too few", u"Load", plat::DISPATCH_METHOD, {}, plat::DISP_E_BADPARAMCOUNT, 99},
        {"too many", u"Close", plat::DISPATCH_METHOD, {i4(1)}, plat::DISP_E_BADPARAMCOUNT, 99},
        {"string for a long", u"ResizeWorkSpace", plat::DISPATCH_METHOD, {i4(0), string(file), i4(1), i4(1)},
         plat::DISP_E_TYPEMISMATCH, 2},
        {"long for a string", u"Load", plat::DISPATCH_METHOD, {i4(3)}, plat::DISP_E_TYPEMISMATCH, 0},
        {"long for a flag", u"CanExit", plat::DISPATCH_PROPERTYPUT, {i4(0)}, plat::DISP_E_TYPEMISMATCH, 0},
        {"a method put", u"Load", plat::DISPATCH_PROPERTYPUT, {string(file)}, plat::DISP_E_MEMBERNOTFOUND, 99},
    };
    for (const auto &row : table) {
        // The value is reset before each row, so an index set by an earlier row cannot pass a
        // later one.
        argError = 99;
        EXPECT_EQ(byName(app(), row.name, row.flags, row.args, &argError).hr, row.expected) << row.what;
        EXPECT_EQ(argError, row.argError) << row.what;
    }
    // Nothing happened: the designer still shows its exit command.
    VARIANT_BOOL canExit = 0;
    ASSERT_EQ(app()->get_CanExit(&canExit), plat::S_OK);
    EXPECT_EQ(canExit, plat::VARIANT_TRUE);

    char16_t *names[] = {const_cast<char16_t *>(u"Nada")};
    int32_t id = 0;
    EXPECT_EQ(app()->GetIDsOfNames(plat::IID{}, names, 1, 0, &id), plat::DISP_E_UNKNOWNNAME);
    // A name that is not found sets the dispid to DISPID_UNKNOWN.
    EXPECT_EQ(id, plat::DISPID_UNKNOWN);
    plat::DISPPARAMS none;
    VARIANT result;
    // Dispid 27 is not one of the members the type information lists, so Invoke refuses it.
    EXPECT_EQ(app()->Invoke(27, plat::IID{}, 0, plat::DISPATCH_METHOD, &none, &result, nullptr, nullptr),
              plat::DISP_E_MEMBERNOTFOUND);
}

TEST_F(LateBoundAutomationTest, TypeInformationListsTheMembersByDispid) {
    uint32_t count = 0;
    ASSERT_EQ(app()->GetTypeInfoCount(&count), plat::S_OK);
    EXPECT_EQ(count, 1u);
    void *raw = nullptr;
    // There is only one type information, at index 0.
    EXPECT_EQ(app()->GetTypeInfo(1, 0, &raw), plat::DISP_E_BADINDEX);
    ASSERT_EQ(app()->GetTypeInfo(0, 0, &raw), plat::S_OK);
    const auto info = plat::ComPtr<plat::ITypeInfo>::adopt(static_cast<plat::ITypeInfo *>(raw));

    uint32_t members = 0;
    ASSERT_EQ(info->GetFuncCount(&members), plat::S_OK);
    // 12 + 2 × 15 = 42 descriptions, because each property's get and put are described separately.
    EXPECT_EQ(members, 12u + 2 * 15u);  // twelve methods, fifteen properties with two accessors
    QSet<int32_t> dispIds;
    for (uint32_t i = 0; i < members; ++i) {
        plat::MemberDesc desc;
        ASSERT_EQ(info->GetFuncDesc(i, &desc), plat::S_OK);
        dispIds.insert(desc.memid);
        plat::BSTR name = nullptr;
        uint32_t names = 0;
        // The name is freed at the end of each iteration.
        ASSERT_EQ(info->GetNames(desc.memid, &name, 1, &names), plat::S_OK);
        ASSERT_EQ(names, 1u);
        // The name leads back to the dispid, through the object and through the type information.
        int32_t byObject = 0, byInfo = 0;
        EXPECT_EQ(app()->GetIDsOfNames(plat::IID{}, &name, 1, 0, &byObject), plat::S_OK);
        EXPECT_EQ(info->GetIDsOfNames(&name, 1, &byInfo), plat::S_OK);
        EXPECT_EQ(byObject, desc.memid);
        EXPECT_EQ(byInfo, desc.memid);
        plat::SysFreeString(name);
    }
    // The expected dispids are 1 to 28 without 27, which makes 27 ids. That equals 12 methods plus
    // 15 properties, because a property's two accessors share one dispid.
    QSet<int32_t> expected;
    for (int32_t id = 1; id <= 28; ++id)
        if (id != 27) expected.insert(id);
    EXPECT_EQ(dispIds, expected);

    const struct {
        uint32_t index;
        int32_t memid;
        uint16_t kind;
        std::vector<plat::VARTYPE> params;
        plat::VARTYPE result;
    } described[] = {
        {0, 1, plat::DISPATCH_METHOD, {plat::VT_I4, plat::VT_UNKNOWN, plat::VT_UNKNOWN, plat::VT_UNKNOWN},
         plat::VT_EMPTY},
        {4, 5, plat::DISPATCH_METHOD, {plat::VT_BSTR}, plat::VT_BOOL},
        {9, 10, plat::DISPATCH_PROPERTYGET, {}, plat::VT_BSTR},
        {12, 11, plat::DISPATCH_PROPERTYPUT, {plat::VT_I4}, plat::VT_EMPTY},
        {20, 15, plat::DISPATCH_METHOD, {plat::VT_BYREF | plat::VT_BSTR}, plat::VT_BOOL},
    };
    for (const auto &row : described) {
        plat::MemberDesc desc;
        ASSERT_EQ(info->GetFuncDesc(row.index, &desc), plat::S_OK);
        EXPECT_EQ(desc.memid, row.memid) << row.index;
        EXPECT_EQ(desc.invkind, row.kind) << row.index;
        EXPECT_EQ(std::vector<plat::VARTYPE>(desc.params, desc.params + desc.cParams), row.params) << row.index;
        EXPECT_EQ(desc.result, row.result) << row.index;
    }
}

}  // namespace
