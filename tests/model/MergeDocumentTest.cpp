// A document bound to a data source: the requests it makes through OnData and OnFieldInfo, record
// navigation, merge mode on and off, and what each kind shows in merge mode.
#include "designer/model/TObj_Barcode.h"
#include "designer/model/TObj_FileMan.h"
#include "designer/model/TObj_Image.h"
#include "designer/model/TObj_Text.h"
#include "platform/CodePage.h"
#include "platform/Error.h"
#include "tests/model/ModelFixture.h"

#include <QBuffer>
#include <QImage>
#include <QLoggingCategory>
#include <QStringList>
#include <QtGlobal>

using namespace veltora;

namespace {

// One call of OnData, as the fake source saw it.
struct Request {
    QString dataSource;
    QString fieldName;
    uint8_t action;
};

// A data source of a few records; the current record answers the fields.
class FakeSource {
public:
    using Record = std::map<QString, QString>;

    explicit FakeSource(std::vector<Record> records) : FRecords(std::move(records)) {}

    void attach(TObjectManager &manager) {
        manager.OnData = [this](TObjectManager &, const QString &source, const QString &field, uint8_t action,
                                QString &value, bool &found) {
            // Every call is recorded, navigation and fetch alike, before anything can throw, so a
            // failing fetch still shows up.
            requests.push_back({source, field, action});
            // For fetches step falls to its default and returns false, so found reports only
            // navigation; the value is still filled in below.
            found = step(action);
            if (action == daFetch || action == daFetchImage) {
                // Only fetches fail; navigation goes on working while failing is set.
                if (failing)
                    throw plat::Error(QStringLiteral("Fonte de dados indisponível"));
                const Record &record = FRecords[FCurrent];
                const auto it = record.find(field);
                // A field the record lacks answers an empty string.
                value = it == record.end() ? QString() : it->second;
            }
        };
    }

    std::vector<Request> requests;
    bool failing = false;

private:
    // First and last always succeed; next and previous fail at the ends and leave the position
    // where it was. With two records, a DataNext from the first moves and returns true, and a
    // second one returns false.
    bool step(uint8_t action) {
        const size_t last = FRecords.size() - 1;
        switch (action) {
        case daFirst:
            FCurrent = 0;
            return true;
        case daLast:
            FCurrent = last;
            return true;
        case daNext:
            if (FCurrent == last)
                return false;
            ++FCurrent;
            return true;
        case daPrevious:
            if (FCurrent == 0)
                return false;
            --FCurrent;
            return true;
        default:
            return false;
        }
    }

    std::vector<Record> FRecords;
    // Navigation starts on the first record.
    size_t FCurrent = 0;
};

// Counts the repaint requests of objects.
class CountingSurface : public RecordingSurface {
public:
    // The rectangle is ignored; only the number of calls counts.
    void Invalidate(const QRect &) override { ++invalidated; }
    int invalidated = 0;
};

// Collects the lines written to the debugger output while it lives.
class DebugLines {
public:
    // Enabled: as a developer switches the lines on; else as a user runs the program.
    explicit DebugLines(bool enabled = true) {
        // The list is shared by all instances, so each one starts it empty and only one should
        // live at a time.
        s_lines.clear();
        if (enabled) QLoggingCategory::setFilterRules(QStringLiteral("veltora.debugger.debug=true"));
        // The previous handler is kept for the destructor. Messages other than debug ones are
        // dropped rather than passed on.
        FPrevious = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtDebugMsg)
                s_lines << text;
        });
    }
    ~DebugLines() {
        // The previous handler is restored and the filter rules are emptied, so a rule switched on
        // here does not reach later tests.
        qInstallMessageHandler(FPrevious);
        QLoggingCategory::setFilterRules(QString());
    }
    // Counts only lines equal to the whole text given.
    int count(const QString &line) const { return static_cast<int>(s_lines.count(line)); }

private:
    static inline QStringList s_lines;
    QtMessageHandler FPrevious;
};

// A solid blue picture encoded as a BMP file in memory; the same call also gives the bytes the
// fetched picture is compared with.
QByteArray bmp(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A picture answer as the host gives it: the type byte and the file, one character a byte.
QString pictureAnswer(uint8_t type, const QByteArray &file) {
    // The type byte comes first, so the picture file starts at the second character.
    return plat::fromCp1252(QByteArray(1, static_cast<char>(type)) + file);
}

// Literals with accented letters are UTF-8 in the source.
QString u8(const char *text) { return QString::fromUtf8(text); }

// The placeholders are written with the \'ab and \'bb escapes; "Nome" is in mixed case, so the
// merge relies on the manager upper-casing names.
const QByteArray DesignRtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20\b\'abNome\'bb\b0  de \'abCIDADE\'bb\par})";

}  // namespace

class MergeDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 4 pixels per millimetre on both axes.
        TScreenMetrics::SetPixelsPerMm(4.0, 4.0);
        manager = std::make_unique<TObjectManager>(&surface);
        manager->SetDataSource(QStringLiteral("pessoas"), 0);
        // attach sets the manager's OnData, so it must come after the manager exists.
        source.attach(*manager);
    }

    TDragObj *create(uint8_t kind, const QString &data) {
        return manager->CreateObject(kind, QRect(4, 4, 40, 20), data, false);
    }
    template <typename T>
    T *dataOf(TDragObj *object) {
        // dynamic_cast yields nullptr when the object's data is of another kind.
        return dynamic_cast<T *>(object->Data());
    }

    // surface is declared before manager, so it is destroyed after it, and the manager's pointer
    // to it stays valid for the manager's whole life.
    CountingSurface surface;
    std::unique_ptr<TObjectManager> manager;
    // Two records; the braces in the first name test RTF escaping, and CNT:LOTE tests a name with
    // a colon.
    FakeSource source{{
        {{"NOME", u8("José {Silva}")}, {"CIDADE", u8("São Paulo")}, {"CODIGO", "789100"}, {"CNT:LOTE", "12"}},
        {{"NOME", u8("Ana")}, {"CIDADE", u8("Recife")}, {"CODIGO", "789200"}, {"CNT:LOTE", "13"}},
    }};
};

TEST_F(MergeDocumentTest, FieldRequestsCarryTheSourceTheUpperCasedNameAndTheAction) {
    // "Cidade" is asked for as CIDADE.
    EXPECT_EQ(manager->FieldValue(u8("Cidade")), u8("São Paulo"));
    EXPECT_EQ(manager->FieldValue(QStringLiteral("cnt:Lote")), "12");
    // A missing field still makes a request, the third one, and answers empty.
    EXPECT_TRUE(manager->FieldValue(QStringLiteral("nada")).isEmpty());
    EXPECT_TRUE(manager->FieldImage(QStringLiteral("foto")).isEmpty());
    // Four calls, four requests: each lookup asks the source once.
    ASSERT_EQ(source.requests.size(), 4u);
    EXPECT_EQ(source.requests[0].dataSource, "pessoas");
    EXPECT_EQ(source.requests[0].fieldName, "CIDADE");
    EXPECT_EQ(source.requests[0].action, daFetch);
    EXPECT_EQ(source.requests[1].fieldName, "CNT:LOTE");
    EXPECT_EQ(source.requests[3].fieldName, "FOTO");
    EXPECT_EQ(source.requests[3].action, daFetchImage);
}

TEST_F(MergeDocumentTest, WithoutAHandlerValuesAreEmptyAndNavigationFails) {
    manager->OnData = nullptr;
    manager->OnFieldInfo = nullptr;
    EXPECT_TRUE(manager->FieldValue(QStringLiteral("NOME")).isEmpty());
    EXPECT_TRUE(manager->FieldImage(QStringLiteral("FOTO")).isEmpty());
    EXPECT_FALSE(manager->DataFirst());
    EXPECT_FALSE(manager->DataNext());
    QString detail = QStringLiteral("old"), name = QStringLiteral("old");
    // Without a handler FieldInfo fails and empties both outputs, "old" included.
    EXPECT_FALSE(manager->FieldInfo(0, detail, name));
    EXPECT_TRUE(detail.isEmpty());
    EXPECT_TRUE(name.isEmpty());
    TDragObj *text = create(okSimpleText, u8("«NOME»"));
    manager->SetMergeMode(1);
    // In merge mode a placeholder without a value draws as nothing.
    EXPECT_TRUE(dataOf<TObj_Text>(text)->TextToDraw().isEmpty());
}

TEST_F(MergeDocumentTest, NavigationAnswersAndRefreshesOnlyWhenTheRecordMoved) {
    TDragObj *text = create(okSimpleText, u8("«NOME»"));
    struct Step {
        bool (TObjectManager::*navigate)();
        uint8_t action;
        bool moved;
        const char *shown;
    };
    // Over two records: next moves to Ana, a second next fails at the end, prior moves back, a
    // second prior fails, and last and first both move.
    const Step steps[] = {
        {&TObjectManager::DataNext, daNext, true, "Ana"},
        {&TObjectManager::DataNext, daNext, false, "Ana"},
        {&TObjectManager::DataPrior, daPrevious, true, "José {Silva}"},
        {&TObjectManager::DataPrior, daPrevious, false, "José {Silva}"},
        {&TObjectManager::DataLast, daLast, true, "Ana"},
        {&TObjectManager::DataFirst, daFirst, true, "José {Silva}"},
    };
    manager->SetMergeMode(1);
    for (const Step &step : steps) {
        // The counts are reset and the change flag cleared before each step, so the assertions see
        // only that step's effects.
        source.requests.clear();
        text->Data()->SetChanged(0);
        surface.invalidated = 0;
        // Created inside the loop so each step collects its own lines and restores the handler at
        // its end.
        DebugLines debug;
        EXPECT_EQ((manager.get()->*step.navigate)(), step.moved);
        ASSERT_FALSE(source.requests.empty());
        // The navigation request comes first, with an empty field name; any fetches made by the
        // refresh follow it.
        EXPECT_EQ(source.requests[0].action, step.action);
        EXPECT_TRUE(source.requests[0].fieldName.isEmpty());
        EXPECT_EQ(source.requests[0].dataSource, "pessoas");
        // Only a move refreshes (and repaints) the objects.
        EXPECT_EQ(text->Data()->Changed(), step.moved ? 1 : 0);
        EXPECT_EQ(surface.invalidated > 0, step.moved);
        // One text object, so a move writes one refresh line.
        EXPECT_EQ(debug.count(QStringLiteral("TDragObj.Invalidate")), step.moved ? 1 : 0);
        EXPECT_EQ(dataOf<TObj_Text>(text)->TextToDraw(), u8(step.shown));
    }
}

TEST_F(MergeDocumentTest, TheRefreshLineReachesTheDebuggerOutputOnlyWhenSwitchedOn) {
    for (const bool enabled : {false, true}) {
        // A new object is created each pass, so the second pass refreshes two.
        create(okSimpleText, u8("«NOME»"));
        DebugLines debug(enabled);
        manager->RefreshAll();
        EXPECT_EQ(debug.count(QStringLiteral("TDragObj.Invalidate")) > 0, enabled);
    }
}

TEST_F(MergeDocumentTest, RefreshAllRepaintsEachObjectUnlessUpdatesAreStopped) {
    create(okRectangle, QString());
    create(okSimpleText, u8("«NOME»"));
    {
        DebugLines debug;
        surface.invalidated = 0;
        manager->RefreshAll();
        // Both the rectangle and the text are refreshed.
        EXPECT_EQ(debug.count(QStringLiteral("TDragObj.Invalidate")), 2);
        EXPECT_EQ(surface.invalidated, 2);
    }
    manager->BeginUpdate();
    {
        DebugLines debug;
        for (const auto &object : manager->Objects())
            object->Data()->SetChanged(0);
        surface.invalidated = 0;
        manager->RefreshAll();
        EXPECT_EQ(debug.count(QStringLiteral("TDragObj.Invalidate")), 0);
        EXPECT_EQ(surface.invalidated, 0);
        for (const auto &object : manager->Objects())
            EXPECT_EQ(object->Data()->Changed(), 1);
    }
    // EndUpdate balances the BeginUpdate above.
    manager->EndUpdate();
}

TEST_F(MergeDocumentTest, TextBoxShowsTheMergedRecordAndGetsItsDesignRtfBack) {
    TDragObj *object = create(okTextBox, plat::fromCp1252(DesignRtf));
    auto *box = dataOf<TObj_Text>(object);
    ASSERT_EQ(box->RichText(), DesignRtf);

    manager->SetMergeMode(1);
    EXPECT_EQ(box->MergeMode(), 1);
    EXPECT_EQ(box->RtfSource(), DesignRtf);
    // José becomes Jos\'e9, the braces are escaped, and a space ends the \b control word before
    // the value.
    EXPECT_EQ(box->RichText(),
              R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20\b Jos\'e9 \{Silva\}\b0  de S\'e3o Paulo\par})");
    // The editor gets the design RTF while the box shows the merged one.
    EXPECT_EQ(box->EditorRtf(), DesignRtf);

    ASSERT_TRUE(manager->DataNext());
    EXPECT_EQ(box->RichText(), R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20\b Ana\b0  de Recife\par})");

    manager->SetMergeMode(1);  // again: the design content stays the one set aside first
    EXPECT_EQ(box->RtfSource(), DesignRtf);
    manager->SetMergeMode(0);
    EXPECT_EQ(box->MergeMode(), 0);
    EXPECT_EQ(box->RichText(), DesignRtf);
    // Leaving merge mode puts the design content back and empties the saved copy.
    EXPECT_TRUE(box->RtfSource().isEmpty());
}

TEST_F(MergeDocumentTest, ObjectsCreatedInMergeModeShowTheRecordAtOnce) {
    manager->SetMergeMode(1);
    auto *box = dataOf<TObj_Text>(create(okTextBox, plat::fromCp1252(DesignRtf)));
    EXPECT_EQ(box->RtfSource(), DesignRtf);
    EXPECT_TRUE(box->RichText().contains(R"(\b Jos\'e9 \{Silva\}\b0)"));
    // A text box given plain text merges it as plain text.
    auto *plainBox = dataOf<TObj_Text>(create(okTextBox, u8("«NOME» - «CIDADE»")));
    // Plain text is merged as plain text and stored as code page 1252 bytes, without RTF escaping.
    EXPECT_EQ(plainBox->RichText(), plat::toCp1252(u8("José {Silva} - São Paulo")));
    manager->SetMergeMode(0);
    EXPECT_EQ(plainBox->RichText(), plat::toCp1252(u8("«NOME» - «CIDADE»")));
}

TEST_F(MergeDocumentTest, TextsBarcodesAndFilingLabelsMergeWhatTheyDraw) {
    // The lower-case names still resolve, since the manager upper-cases them.
    auto *art = dataOf<TObj_Text>(create(okArtText, u8("Lote «cnt:Lote»")));
    auto *barcode = dataOf<TObj_Barcode>(create(okBarcode, u8("«codigo»")));
    TDragObj *labelObject = create(okFileMan, QString());
    auto *label = dataOf<TObj_FileMan>(labelObject);
    label->SetCode(u8("«CODIGO»9"));

    EXPECT_EQ(art->TextToDraw(), u8("Lote «cnt:Lote»"));
    EXPECT_EQ(barcode->CodeToDraw(), u8("«codigo»"));
    EXPECT_EQ(label->CodeToDraw(), u8("«CODIGO»9"));

    manager->SetMergeMode(1);
    // The flags are cleared after merge mode is switched on; the draw calls below set them back to
    // 1.
    art->SetChanged(0);
    label->SetChanged(0);
    EXPECT_EQ(art->TextToDraw(), u8("Lote 12"));
    EXPECT_EQ(art->Changed(), 1);
    EXPECT_EQ(barcode->CodeToDraw(), u8("789100"));
    // The label code is the field's 789100 followed by the literal 9.
    EXPECT_EQ(label->CodeToDraw(), u8("7891009"));
    EXPECT_EQ(label->Changed(), 1);
    // The stored content stays the design content.
    EXPECT_EQ(art->Text(), u8("Lote «cnt:Lote»"));
    EXPECT_EQ(barcode->Code(), u8("«codigo»"));
}

TEST_F(MergeDocumentTest, ErrorsOfTheDataSourceReachTheCaller) {
    TDragObj *object = create(okSimpleText, u8("«NOME»"));
    // The text box is there so that the refresh also merges RTF.
    create(okTextBox, plat::fromCp1252(DesignRtf));
    manager->SetMergeMode(1);
    source.failing = true;
    EXPECT_THROW(dataOf<TObj_Text>(object)->TextToDraw(), plat::Error);
    // The error reaches the caller of RefreshAll too.
    EXPECT_THROW(manager->RefreshAll(), plat::Error);
}

class MergePictureTest : public MergeDocumentTest {
protected:
    void SetUp() override {
        MergeDocumentTest::SetUp();
        // Three records: a 7 × 5 bitmap, no picture at all, and a JPEG type with bytes that do not
        // decode.
        source = FakeSource({
            {{"FOTO", pictureAnswer(TObj_Image::ptBitmap, bmp(7, 5))}},
            {{"FOTO", QString()}},
            {{"FOTO", pictureAnswer(TObj_Image::ptJpeg, "not a picture")}},
        });
        // Attached again after the assignment, so OnData answers from the new records.
        source.attach(*manager);
        object = create(okPicture, QString());
        picture = dataOf<TObj_Image>(object);
        // Set as "Foto"; the request carries FOTO.
        picture->SetFieldName(QStringLiteral("Foto"));
    }

    TDragObj *object = nullptr;
    TObj_Image *picture = nullptr;
};

TEST_F(MergePictureTest, PictureComesFromItsFieldInMergeModeOnly) {
    manager->SetMergeMode(1);
    ASSERT_TRUE(picture->HasGraphic());
    EXPECT_EQ(picture->PictureType(), TObj_Image::ptBitmap);
    // The stored data is the file without its type byte, and the natural size comes from the
    // decoded picture.
    EXPECT_EQ(picture->PictureData(), bmp(7, 5));
    EXPECT_EQ(picture->NaturalWidth(), 7);
    EXPECT_EQ(picture->NaturalHeight(), 5);
    EXPECT_EQ(picture->Rotatable(), 1);
    ASSERT_FALSE(source.requests.empty());
    EXPECT_EQ(source.requests.back().fieldName, "FOTO");
    EXPECT_EQ(source.requests.back().action, daFetchImage);

    // A record without a picture: no graphic, no error.
    EXPECT_TRUE(manager->DataNext());
    EXPECT_FALSE(picture->HasGraphic());

    // Back to design: the placeholder, even after a picture was fetched.
    EXPECT_TRUE(manager->DataFirst());
    ASSERT_TRUE(picture->HasGraphic());
    manager->SetMergeMode(0);
    EXPECT_FALSE(picture->HasGraphic());
}

TEST_F(MergePictureTest, APictureThatDoesNotDecodeIsReportedAndNotShown) {
    manager->SetMergeMode(1);
    ASSERT_TRUE(picture->HasGraphic());
    // A cached bitmap is put in place first, to check that the failed decode below clears it.
    picture->SetCachedBitmap(QImage(7, 5, QImage::Format_RGB32), 7, 5, 0.0);
    // DataLast jumps from the first record to the third, whose picture does not decode, and the
    // error reaches the caller.
    EXPECT_THROW(manager->DataLast(), plat::Error);
    EXPECT_FALSE(picture->HasGraphic());
    EXPECT_TRUE(picture->CachedBitmap().isNull());
}

TEST_F(MergeDocumentTest, FieldInfoListsTheFieldsUntilBothOutputsAreEmpty) {
    const std::vector<std::pair<QString, QString>> fields = {
        {QStringLiteral("NOME"), QStringLiteral("nome_completo")},
        {u8("CÓDIGO"), QString()},
        {QStringLiteral("CIDADE"), QStringLiteral("cidade")},
    };
    std::vector<QString> sources;
    manager->OnFieldInfo = [&](TObjectManager &, const QString &dataSource, int32_t index, QString &detail,
                               QString &fieldName) {
        sources.push_back(dataSource);
        // Indices outside the table leave both outputs untouched.
        if (index >= 0 && index < static_cast<int32_t>(fields.size())) {
            fieldName = fields[index].first;
            detail = fields[index].second;
        }
    };
    std::vector<std::pair<QString, QString>> listed;
    QString detail, name;
    // The loop stops only because FieldInfo empties both outputs before each call; otherwise index
    // 3 would return the stale CIDADE again. CÓDIGO, with an empty detail, shows that one empty
    // output is not enough.
    for (int32_t index = 0; manager->FieldInfo(index, detail, name); ++index)
        listed.emplace_back(name, detail);
    EXPECT_EQ(listed, fields);
    // Three fields, then the fourth call that ends the loop.
    EXPECT_EQ(sources.size(), 4u);
    EXPECT_EQ(sources.front(), "pessoas");
}
