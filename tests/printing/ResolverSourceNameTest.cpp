// A document names its data source; only a bare name ever reaches the host.
#include "tests/printing/PrintEngineFixture.h"

namespace {

// Records every source name that reaches the host through either call. GetDataField always answers
// the one field "NOME".
class CountingConnection : public RecordsConnection {
public:
    QStringList sources;
    int32_t DataFetch(plat::BSTR source, plat::BSTR field, DataActions action, plat::BSTR *value) override {
        sources << plat::fromBstr(source);
        return RecordsConnection::DataFetch(source, field, action, value);
    }
    int32_t GetDataField(plat::BSTR source, int32_t, plat::BSTR *display, plat::BSTR *) override {
        sources << plat::fromBstr(source);
        *display = plat::toBstr(QStringLiteral("NOME"));
        return 1;
    }
};

// Each case makes three resolver calls. A bare name, spaces allowed, reaches the host on every
// call. Relative or absolute paths, "..", drive-prefixed names and names with a newline reach it
// on none and find nothing.
TEST(ResolverSourceNameTest, PathsNeverReachTheHost) {
    auto host = plat::ComPtr<CountingConnection>::adopt(new CountingConnection);
    host->records = {{{QStringLiteral("NOME"), QStringLiteral("Ana")}}};
    TFieldResolver resolver;
    resolver.SetDataConnection(host.get());
    struct Case {
        QString source;
        bool reaches;
    };
    const QList<Case> cases = {
        {QStringLiteral("Pessoas"), true},
        {QStringLiteral("Produtos novos"), true},
        {QStringLiteral("../../etc/passwd"), false},
        {QStringLiteral("/tmp/pessoas"), false},
        {QStringLiteral("..\\pessoas"), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("C:pessoas"), false},
        {QStringLiteral("pes\nsoas"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        // The recorded names are cleared for each case, so the count covers only that case's three
        // calls.
        host->sources.clear();
        QString value, detail, name;
        bool found = false;
        resolver.ResolveField(c.source, QStringLiteral("NOME"), daFetch, value, found);
        resolver.ResolveField(c.source, QString(), daFirst, value, found);
        resolver.ListDataField(c.source, 0, detail, name);
        // Three calls give three recorded names when the source passes, and none when it is
        // refused.
        EXPECT_EQ(host->sources.size(), c.reaches ? 3 : 0);
        EXPECT_EQ(found, c.reaches);
        EXPECT_EQ(name.isEmpty(), !c.reaches);
    }
}

}  // namespace
