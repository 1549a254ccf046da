/*
 * Answers the printer backend through the CUPS client library. devices and defaultPrinter read the
 * destination list through Dests, which frees it on leaving. capabilities fetches one named
 * destination and its info, then turns supported and default media, media sources and resolutions
 * into papers, bins and defaults with device-mode codes. submit turns a ticket into CUPS options
 * and sends the PDF; failed lookups or submissions throw plat::Error with the library's last error
 * text.
 */
#include "platform/printer/CupsBackend.h"

#include "platform/Error.h"
#include "platform/printer/PaperCodes.h"

#include <QSet>
#include <QUrl>
#include <cmath>
#include <cups/cups.h>

namespace plat {

namespace {

// The destinations of the server, freed on leaving.
class Dests {
public:
    // Count and array come from one call to the default server. The destructor frees both, so
    // copying is disabled to keep them freed only once.
    Dests() : FCount(cupsGetDests2(CUPS_HTTP_DEFAULT, &FDests)) {}
    ~Dests() { cupsFreeDests(FCount, FDests); }
    Dests(const Dests &) = delete;
    Dests &operator=(const Dests &) = delete;
    int count() const { return FCount; }
    cups_dest_t &at(int i) const { return FDests[i]; }
    // With no name, cupsGetDest looks up the default destination in the list; the pointer lives
    // only as long as this object.
    cups_dest_t *defaultDest() const { return cupsGetDest(nullptr, nullptr, FCount, FDests); }

private:
    cups_dest_t *FDests = nullptr;
    int FCount = 0;
};

// An option the destination lacks gives an empty string, which toInt later reads as 0.
QString option(const cups_dest_t &d, const char *name) {
    return QString::fromUtf8(cupsGetOption(name, d.num_options, d.options));
}

// Codes of a printer's own papers and bins lie above the standard ones, as drivers do.
constexpr int kFirstDriverCode = 257;

// Dots per centimetre are converted to dots per inch: 118 dpcm times 2.54 is 299.72, rounded to
// 300.
PrinterResolution resolutionOf(ipp_attribute_t *attr, int index) {
    ipp_res_t units = IPP_RES_PER_INCH;
    int y = 0;
    const int x = ippGetResolution(attr, index, &y, &units);
    if (units == IPP_RES_PER_CM) return {int(std::lround(x * 2.54)), int(std::lround(y * 2.54))};
    return {x, y};
}

}  // namespace

QList<PrinterDevice> CupsBackend::devices() {
    const Dests dests;
    QList<PrinterDevice> out;
    for (int i = 0; i < dests.count(); ++i) {
        const cups_dest_t &d = dests.at(i);
        if (d.instance) continue;  // instances are option sets of a queue listed already
        PrinterDevice p;
        p.printerName = QString::fromUtf8(d.name);
        const int type = option(d, "printer-type").toInt();
        // printer-type is a bit mask. Its remote bit decides whether server and port come from the
        // queue's URI or from its device URI.
        const bool remote = type & CUPS_PRINTER_REMOTE;
        p.serverName = remote ? QUrl(option(d, "printer-uri-supported")).host() : QString();
        p.portName = remote ? option(d, "printer-uri-supported") : option(d, "device-uri");
        p.shareName = option(d, "printer-is-shared") == QLatin1String("true") ? p.printerName : QString();
        p.driverName = option(d, "printer-make-and-model");
        p.comment = option(d, "printer-info");
        p.location = option(d, "printer-location");
        // For example, a local, shared, default queue gets the local, shared and default bits
        // together.
        p.attributes = (remote ? kAttributeNetwork : kAttributeLocal) | (p.shareName.isEmpty() ? 0 : kAttributeShared) |
                       (d.is_default ? kAttributeDefault : 0);
        const int state = option(d, "printer-state").toInt();
        // Only stopped and processing map to status bits; idle or missing states give 0.
        p.status = state == IPP_PSTATE_STOPPED ? kStatusPaused : state == IPP_PSTATE_PROCESSING ? kStatusPrinting : 0;
        p.isDefault = d.is_default;
        out.append(p);
    }
    return out;
}

QString CupsBackend::defaultPrinter() {
    const Dests dests;
    const cups_dest_t *d = dests.defaultDest();
    return d ? QString::fromUtf8(d->name) : QString();
}

PrinterCapabilities CupsBackend::capabilities(const QString &printerName) {
    const QByteArray name = printerName.toUtf8();
    // A null instance asks for the queue itself rather than one of its instances.
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest) throw Error(QStringLiteral("Impressora %1 não encontrada: %2").arg(printerName, QString::fromUtf8(cupsLastErrorString())));
    cups_dinfo_t *info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    if (!info) {
        // The destination is freed here before throwing, as the normal release further down is not
        // reached.
        cupsFreeDests(1, dest);
        throw Error(QStringLiteral("Erro lendo dados da impressora %1: %2").arg(printerName, QString::fromUtf8(cupsLastErrorString())));
    }
    http_t *http = CUPS_HTTP_DEFAULT;
    PrinterCapabilities caps;
    PrinterSettings &def = caps.defaults;
    // Bin code and resolution start at 0 so the fallbacks below can tell whether the server gave a
    // default.
    def.binCode = 0;
    def.resolutionX = def.resolutionY = 0;

    // Papers: the sizes the queue supports, each once, standard codes where the size is a
    // standard paper. Ranges of custom sizes are no paper of their own.
    QSet<int> usedCodes;
    int nextCode = kFirstDriverCode;
    const unsigned flags = CUPS_MEDIA_FLAGS_DEFAULT;
    if (ipp_attribute_t *media = cupsFindDestSupported(http, dest, info, CUPS_MEDIA)) {
        for (int i = 0; i < ippGetCount(media); ++i) {
            const char *kw = ippGetString(media, i, nullptr);
            pwg_media_t *pwg = kw ? pwgMediaForPWG(kw) : nullptr;
            // Skipped: keywords the PWG table does not know, sizes that are not positive, and
            // keywords starting with custom_m.
            if (!pwg || pwg->width <= 0 || pwg->length <= 0 || QByteArray(kw).startsWith("custom_m")) continue;
            cups_size_t size{};
            qstrncpy(size.media, kw, sizeof size.media);
            size.width = pwg->width;
            size.length = pwg->length;
            PrinterPaper p;
            p.key = QString::fromUtf8(kw);
            const char *shown = cupsLocalizeDestMedia(http, dest, info, flags, &size);
            // The name falls back from the localized text to the PPD name to the keyword itself.
            p.name = shown && *shown ? QString::fromUtf8(shown) : pwg->ppd ? QString::fromUtf8(pwg->ppd) : p.key;
            // For example, iso_a4_210x297mm is 21000 by 29700 hundredths, giving 2100 by 2970,
            // which standardPaperCode maps to A4's code.
            p.width = int(std::lround(pwg->width / 10.0));  // hundredths to tenths of a millimetre
            p.height = int(std::lround(pwg->length / 10.0));
            p.code = standardPaperCode(p.width, p.height);
            // A size with no standard code, or whose code an earlier paper already took, gets the
            // next driver code from 257 up, so codes stay unique in the list.
            if (p.code == 0 || usedCodes.contains(p.code)) p.code = nextCode++;
            usedCodes.insert(p.code);
            caps.papers.append(p);
        }
    }
    auto takeDefault = [&](const PrinterPaper &p) {
        def.paperCode = p.code;
        def.paperWidth = p.width;
        def.paperHeight = p.height;
    };
    bool defaultFound = false;
    if (ipp_attribute_t *a = cupsFindDestDefault(http, dest, info, CUPS_MEDIA)) {
        const QString key = QString::fromUtf8(ippGetString(a, 0, nullptr));
        for (const PrinterPaper &p : caps.papers)
            if (p.key == key && !defaultFound) {
                takeDefault(p);
                defaultFound = true;
            }
    }
    // Without a matching default, the first listed paper becomes the default. With no papers at
    // all, the paper defaults stay as constructed.
    if (!defaultFound && !caps.papers.isEmpty()) takeDefault(caps.papers.first());

    // Paper sources.
    usedCodes.clear();
    // Bins have their own code space, so driver codes restart at 257.
    nextCode = kFirstDriverCode;
    if (ipp_attribute_t *sources = cupsFindDestSupported(http, dest, info, CUPS_MEDIA_SOURCE)) {
        const QString defKey = [&] {
            if (ipp_attribute_t *a = cupsFindDestDefault(http, dest, info, CUPS_MEDIA_SOURCE))
                return QString::fromUtf8(ippGetString(a, 0, nullptr));
            // Servers often give the default source only inside the default media collection.
            if (ipp_attribute_t *col = cupsFindDestDefault(http, dest, info, "media-col"))
                if (ipp_t *c = ippGetCollection(col, 0))
                    if (ipp_attribute_t *a = ippFindAttribute(c, CUPS_MEDIA_SOURCE, IPP_TAG_KEYWORD))
                        return QString::fromUtf8(ippGetString(a, 0, nullptr));
            return QString();
        }();
        for (int i = 0; i < ippGetCount(sources); ++i) {
            const char *kw = ippGetString(sources, i, nullptr);
            if (!kw) continue;
            PrinterBin b;
            b.key = QString::fromUtf8(kw);
            const char *shown = cupsLocalizeDestValue(http, dest, info, CUPS_MEDIA_SOURCE, kw);
            // When localization only echoes the keyword back, the standard table supplies a
            // readable name, or the keyword again.
            b.name = shown && qstrcmp(shown, kw) != 0 ? QString::fromUtf8(shown) : standardBinName(b.key);
            b.code = standardBinCode(b.key);
            if (b.code == 0 || usedCodes.contains(b.code)) b.code = nextCode++;
            usedCodes.insert(b.code);
            // The default bin is the source whose keyword equals the default key; when none
            // matches, binCode stays 0.
            if (b.key == defKey) def.binCode = b.code;
            caps.bins.append(b);
        }
    }

    // Resolutions.
    if (ipp_attribute_t *res = cupsFindDestSupported(http, dest, info, "printer-resolution")) {
        for (int i = 0; i < ippGetCount(res); ++i) {
            const PrinterResolution r = resolutionOf(res, i);
            // Non-positive and repeated resolutions are dropped, keeping the server's order.
            if (r.x > 0 && r.y > 0 && !caps.resolutions.contains(r)) caps.resolutions.append(r);
        }
    }
    if (ipp_attribute_t *a = cupsFindDestDefault(http, dest, info, "printer-resolution")) {
        const PrinterResolution r = resolutionOf(a, 0);
        def.resolutionX = r.x;
        def.resolutionY = r.y;
    }
    // If the server gave no usable default, the first supported resolution is used, or 300 by 300
    // dpi when none is listed.
    if (def.resolutionX <= 0 || def.resolutionY <= 0) {
        const PrinterResolution r = caps.resolutions.isEmpty() ? PrinterResolution{300, 300} : caps.resolutions.first();
        def.resolutionX = r.x;
        def.resolutionY = r.y;
    }

    // Both allocations made at the start are released before returning.
    cupsFreeDestInfo(info);
    cupsFreeDests(1, dest);
    return caps;
}

void CupsBackend::submit(const QString &printerName, const QString &pdfFile, const PrintJobTicket &ticket) {
    cups_option_t *options = nullptr;
    int n = 0;
    auto add = [&](const char *key, const QString &value) {
        n = cupsAddOption(key, value.toUtf8().constData(), n, &options);
    };
    // A copy count below one is sent as one.
    add("copies", QString::number(std::max(1, ticket.copies)));
    // Without a paper keyword, a custom size is named from tenths of a millimetre: 2100 by 2970
    // gives Custom.210x297mm.
    add("media", !ticket.paperKey.isEmpty()
                     ? ticket.paperKey
                     : QStringLiteral("Custom.%1x%2mm").arg(ticket.paperWidth / 10.0).arg(ticket.paperHeight / 10.0));
    if (!ticket.binKey.isEmpty()) add("media-source", ticket.binKey);
    if (ticket.resolution.x > 0) {
        // Equal axes give for example 600dpi, unequal ones 600x300dpi. No resolution option is
        // sent when x is not positive.
        const QString dpi = ticket.resolution.x == ticket.resolution.y
                                ? QStringLiteral("%1dpi").arg(ticket.resolution.x)
                                : QStringLiteral("%1x%2dpi").arg(ticket.resolution.x).arg(ticket.resolution.y);
        add("printer-resolution", dpi);
    }
    // The file path uses the local 8-bit encoding and the names UTF-8. The options are freed
    // whether or not the job was accepted.
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, printerName.toUtf8().constData(),
                                   pdfFile.toLocal8Bit().constData(), ticket.title.toUtf8().constData(), n, options);
    cupsFreeOptions(n, options);
    // A job id of 0 means the server did not accept the job.
    if (job == 0)
        throw Error(QStringLiteral("Erro enviando impressão para %1: %2")
                        .arg(printerName, QString::fromUtf8(cupsLastErrorString())));
}

}  // namespace plat
