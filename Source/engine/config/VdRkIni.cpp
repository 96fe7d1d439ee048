/*
 * Assembles the binary rk.ini in memory and writes it in one go. writeRkIni trims the folders,
 * asks fileContent for the bytes and saves them; fileContent walks directoryIds and calls record
 * for each id, growing the directory and the record area side by side. The records come from small
 * builders on top of Record, which places little-endian fields and text at fixed offsets. Most
 * records are constants; the folders, text editor, start project, variant and application type are
 * what the caller can change.
 */
#include "VdRkIni.h"

#include "VdCodePage.h"
#include "VdEngineLogging.h"
#include "VdSystemFunctions.h"
#include "WinFileSystem.h"
#include "WinSystem.h"

#include <QtEndian>
#include <cstring>

namespace {

constexpr char Esc = 27;

// One record: a zero-filled buffer of fixed length with little-endian fields.
class Record
{
public:
    // Bytes that no setter touches stay zero, which gives the builders their gaps and string
    // terminators. The numeric setters do not check their offset: offset plus field width must
    // stay within the length given here.
    explicit Record(int length) : m_data(length, '\0') {}

    Record& u16(int offset, quint16 value)
    {
        qToLittleEndian<quint16>(value, m_data.data() + offset);
        return *this;
    }
    Record& u32(int offset, quint32 value)
    {
        qToLittleEndian<quint32>(value, m_data.data() + offset);
        return *this;
    }
    Record& i32(int offset, qint32 value) { return u32(offset, static_cast<quint32>(value)); }
    Record& f32(int offset, float value)
    {
        // Copies the bit pattern of the float, so that it goes through the same little-endian path
        // as an integer; a cast would convert the number instead.
        quint32 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return u32(offset, bits);
    }
    Record& byte(int offset, char value)
    {
        m_data[offset] = value;
        return *this;
    }
    // Copies at most `maximum` bytes of the text (all of it when it fits).
    Record& text(int offset, const QByteArray& value, int maximum = -1)
    {
        int n = int(value.size());
        if (maximum >= 0 && n > maximum)
            n = maximum;
        // Cuts to the space left in the record, without a message. A text that reaches the end has
        // no terminating zero, so callers that need one pass a maximum of one byte less.
        if (n > m_data.size() - offset)
            n = int(m_data.size()) - offset;
        std::memcpy(m_data.data() + offset, value.constData(), size_t(n));
        return *this;
    }
    Record& u16s(std::initializer_list<quint16> values)
    {
        // Packs the values without gaps from offset 0; the record needs two bytes for each.
        int offset = 0;
        for (quint16 v : values) {
            u16(offset, v);
            offset += 2;
        }
        return *this;
    }

    QByteArray data() const { return m_data; }

private:
    QByteArray m_data;
};

QByteArray text(int length, const char* value) { return Record(length).text(0, QByteArray(value)).data(); }
QByteArray word(quint16 value) { return Record(2).u16(0, value).data(); }
QByteArray zeros(int length) { return QByteArray(length, '\0'); }

// "<base>\<relative>", zero-terminated inside the record; a longer path is
// cut (the CAD program reads at most 259 characters).
QByteArray folder(const QByteArray& base, const char* relative)
{
    const QByteArray path = base + '\\' + relative;
    // A path of 259 bytes still fits with its zero in the last byte; at 260 bytes one character is
    // lost, which is where the warning begins.
    if (path.size() >= VdRkIni::RecordLength)
        qCWarning(lcVdEngine) << "rk.ini: the folder" << path << "is longer than" << VdRkIni::RecordLength - 1
                              << "characters and is cut";
    return Record(VdRkIni::RecordLength).text(0, path, VdRkIni::RecordLength - 1).data();
}

QByteArray startProjectRecord(const QByteArray& given, int variant)
{
    QByteArray name = given;
    // An empty name selects a default: variant 2 has its own, all other variants share the second
    // one.
    if (name.isEmpty())
        name = variant == 2 ? QByteArrayLiteral("Das gelbe Haus") : QByteArrayLiteral("Wendeschuetzschaltung");
    // Zero-terminated like the folder records: the CAD program reads a C
    // string of at most 259 characters.
    if (name.size() >= VdRkIni::RecordLength)
        qCWarning(lcVdEngine) << "rk.ini: the start project" << name << "is longer than"
                              << VdRkIni::RecordLength - 1 << "characters and is cut";
    return Record(VdRkIni::RecordLength).text(0, name, VdRkIni::RecordLength - 1).data();
}

// Records 59 and 60 share this layout and differ in one word, the one at offset 58.
QByteArray pageSetup(bool secondVariant)
{
    static const unsigned char head[] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
                                         0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0xA0, 0x41};
    Record r(62);
    // The length is passed explicitly because the array contains zero bytes; a plain C-string
    // conversion would stop at the second byte.
    r.text(0, QByteArray(reinterpret_cast<const char*>(head), sizeof head));
    r.text(16, QByteArrayLiteral("P2ZM"));
    // 8 zero bytes at 20
    r.byte(28, 0x20).byte(29, 0x40);
    // 4 zero bytes at 30
    r.byte(34, 0x48).byte(35, 0x02);
    // 8 zero bytes at 36
    r.byte(44, char(0xA0)).byte(45, 0x3F);
    // 6 zero bytes at 46
    r.u16(52, 1);
    // 6 zero bytes at 54
    r.u16(60, 1);
    if (secondVariant)
        r.u16(58, 1);
    return r.data();
}

QByteArray firstPrinter()
{
    return Record(64)
        .text(0, QByteArrayLiteral("HP Deskjet 500"))
        .u16(42, 5)
        .f32(50, 0.953f)
        .f32(54, 0.953f)
        .u16(58, 8)
        .u16(60, 89)
        .data();
}

QByteArray secondPrinter()
{
    // 55 bytes long, so at offset 55 it ends at 109, well before the reset string at 156. A longer
    // string must not reach 156, since the later text call would overwrite its tail.
    const QByteArray init = QByteArray(1, Esc) + "&l1O" + QByteArray(1, Esc)
                            + "%0BDF;IN;LA1,4,2,4;SC-264,11897,103,7924;WU1;SP1;";
    // Esc is joined as a separate character: in a literal "\x1bE" the E would be read as another
    // hex digit.
    const QByteArray reset = QByteArray("PG;") + Esc + "E" + Esc + "&l0O";
    return Record(260)
        .text(0, QByteArrayLiteral("HP Laserjet IIIP Laser Drucker"))
        .u16(42, 5)
        .text(50, QByteArrayLiteral("PW"))
        .text(55, init)
        .text(156, reset)
        .u16(258, 1)
        .data();
}

QByteArray thirdPrinter()
{
    return Record(254)
        .text(0, QByteArrayLiteral("HP Laserjet"))
        .u16(44, 64)
        .u16(46, 5)
        .u16(48, 1)
        .text(52, QByteArrayLiteral(".E.&l0O.(10U.(s12H.&l1X"))
        .text(153, QByteArrayLiteral(".E"))
        .data();
}

QByteArray displaySettings()
{
    Record r(270);
    r.text(0, QByteArrayLiteral("rkvgagr.drv"));
    // Pairs of byte offset and value; even offsets missing here stay zero unless set below. No
    // entry falls into the ranges of the later fields (56 to 63, 130 to 141, 204 to 211), so the
    // order of the calls does not matter.
    const struct { int offset; quint16 value; } words[] = {
        {14, 1},   {18, 256}, {22, 1},   {24, 350}, {30, 1},   {32, 25},  {48, 1},   {54, 1},
        {64, 1},   {66, 1},   {70, 15},  {72, 15},  {74, 5},   {76, 1},   {78, 11},  {80, 11},
        {82, 11},  {88, 1},   {90, 25},  {98, 1},   {110, 1},  {118, 40}, {122, 2},  {124, 1},
        {182, 1},  {184, 350}, {188, 25}, {190, 1}, {202, 1},  {214, 245}, {242, 1}, {244, 1},
        {246, 5},  {248, 1},  {250, 1},  {252, 1},  {254, 1},  {256, 5},  {262, 1},  {264, 4}};
    for (const auto& w : words)
        r.u16(w.offset, w.value);
    r.i32(56, 150000).i32(60, 400000);
    r.text(130, QByteArrayLiteral("B3 Bmk 3,5mm"));
    r.f32(204, 1.0f).f32(208, 1.0f);
    return r.data();
}

QByteArray flags()
{
    return Record(30)
        .u16(0, 1)
        .u16(2, 1)
        .u16(4, 1)
        .u16(8, 1)
        .u16(20, 1)
        .byte(24, 0x20)
        .u16(26, 1)
        .u16(28, 1)
        .data();
}

QByteArray margins()
{
    // Five fields of nine bytes fill the 45 exactly. A sixth would start at offset 45, where text
    // has no room left and copies nothing, so the length has to grow with the list.
    Record r(45);
    const char* const fields[] = {"0ptl", "0ptr", "0pto", "0ptu", "0p"};
    int offset = 0;
    for (const char* f : fields) {
        r.text(offset, QByteArray(f));
        offset += 9;
    }
    return r.data();
}

QByteArray trimFolder(QByteArray folder)
{
    // Takes off one separator, since the callers add their own: "D:\" becomes "D:" and later
    // "D:\Projects". A lone "\" becomes empty.
    if (folder.endsWith('\\') || folder.endsWith('/'))
        folder.chop(1);
    return folder;
}

} // namespace

QList<qint16> VdRkIni::directoryIds()
{
    QList<qint16> ids;
    for (qint16 id = 1; id <= 31; ++id)
        ids << id;
    // Id 32 is left out, and record has no case for it.
    for (qint16 id = 33; id <= 50; ++id)
        ids << id;
    // The second entry for 50 gets its own copy of the record in the file. The total is 31 + 18 +
    // 1 + 29 = 79 entries.
    ids << 50;
    for (qint16 id = 51; id <= 79; ++id)
        ids << id;
    return ids;
}

// Depends on its arguments alone, so ids that share a case label yield equal bytes, yet each is
// stored separately. An id added to directoryIds needs a case here, or its entry will point to a
// record of length zero.
QByteArray VdRkIni::record(qint16 id, const QByteArray& base, const QByteArray& textEditor,
                           const QByteArray& startProject, int installVariant, int appType)
{
    // Decides the project folder of records 7 and 77; record 2 tests the variant itself in
    // startProjectRecord.
    const bool demo = installVariant == 2;
    switch (id) {
    case 1: return zeros(100);
    case 2: return startProjectRecord(startProject, installVariant);
    // The 13 bytes hold a name of up to 12 characters and its zero. "standard.zpf" uses all 12; a
    // longer name would lose its terminator.
    case 3: return text(13, "standard.zpf");
    case 4: return text(13, "vpla3a16.qrw");
    case 5: return text(13, "usrb3a16.qrw");
    case 6: return text(13, "tera4a16.qrw");
    case 7:
    case 77: return folder(base, demo ? "Projects\\Demo" : "Projects");
    case 8:
    case 62: return folder(base, "Libraries\\EModMac");
    case 9:
    case 55:
    case 17:
    case 53:
    case 38:
    case 67:
    case 39:
    case 68:
    case 72:
    case 75: return zeros(RecordLength);
    // Cut to 259 bytes to keep the final zero, here without a log entry.
    case 10: return Record(RecordLength).text(0, textEditor, RecordLength - 1).data();
    case 11: return zeros(21);
    case 12: return QByteArray(1, 2);
    case 13: return firstPrinter();
    case 14: return secondPrinter();
    case 15: return Record(12).u16s({0, 1, 3800, 2600, 0, 0}).data();
    case 16: return displaySettings();
    case 18: return word(8);
    case 19: return zeros(100);
    case 20: return text(13, "idxa4a16.qrw");
    case 21: return text(13, "prob3a16.qrw");
    case 22: return text(13, "comb3a16.qrw");
    case 23: return text(13, "ordb3a16.qrw");
    case 24: return text(13, "parb3a16.qrw");
    case 25: return text(13, "bmka4a.qrw");
    case 26: return text(13, "klla4a.qrw");
    case 27: return text(13, "klna4a.qrw");
    case 28: return word(30);
    case 29: return word(5);
    case 30: return word(158);
    case 31: return word(0);
    case 33: return zeros(14);
    case 34:
    case 63: return folder(base, "Libraries\\PModMac");
    case 35:
    case 64: return folder(base, "Libraries\\HModMac");
    case 36:
    case 65: return folder(base, "Libraries\\IModMac");
    case 37:
    case 66: return folder(base, "Libraries\\SModMac");
    case 40:
    case 69: return folder(base, "Libraries\\1ModMac");
    case 41: return Record(12).u16s({1, 1, 1, 1, 1, 0}).data();
    case 42: return Record(8).u16s({4, 1000, 1, 0}).data();
    case 43: return text(13, "std.tbs");
    case 44: return text(13, "caba4a16.qrw");
    case 45: return text(13, "casa4a16.qrw");
    case 46: return text(13, "wira4a16.qrw");
    case 47: return zeros(13);
    case 48: return word(15);
    case 49: return thirdPrinter();
    case 50: return flags();
    case 51: return margins();
    case 52: return Record(70).u32(0, 0).u32(4, 288).u16(8, 1).data();
    case 54: return zeros(20);
    case 56: return Record(12).u16s({1, 1, 0, 0, 1, 1}).data();
    case 57: return word(0);
    case 58: return word(1);
    case 59: return pageSetup(false);
    case 60: return pageSetup(true);
    case 61: return word(0);
    case 70: return word(1);
    case 71: return word(1);
    case 73: return folder(base, "ZpfInf");
    case 74:
    case 76: return word(0);
    case 78: return Record(4).u32(0, 1).data();
    case 79: return Record(4).u32(0, static_cast<quint32>(appType)).data();
    default: return QByteArray();
    }
}

QByteArray VdRkIni::fileContent(const QByteArray& base, const QByteArray& textEditor,
                                const QByteArray& startProject, int installVariant, int appType)
{
    const QList<qint16> ids = directoryIds();
    // Four header bytes plus six per entry: 4 + 6 * 79 = 478, which is where the first record
    // starts.
    const int directoryEnd = 4 + 6 * int(ids.size());

    QByteArray directory;
    QByteArray records;
    for (qint16 id : ids) {
        const QByteArray r = record(id, base, textEditor, startProject, installVariant, appType);
        // Offsets count from the start of the file. Record 1 (100 bytes) lies at 478, record 2
        // (260 bytes) at 578 and record 3 at 838. This must be computed before the record is
        // appended.
        const int offset = directoryEnd + int(records.size());
        // Length and offset are stored in 16 bits, so no record may end beyond 65535.
        Q_ASSERT(offset + r.size() <= 0xFFFF);
        char entry[6];
        qToLittleEndian<quint16>(quint16(r.size()), entry);
        qToLittleEndian<quint16>(quint16(offset), entry + 2);
        qToLittleEndian<qint16>(id, entry + 4);
        directory.append(entry, sizeof entry);
        records += r;
    }

    // For the 79 entries the header bytes are C2 01 4F 00: 450 and the count, low byte first.
    QByteArray file(4, '\0');
    qToLittleEndian<quint16>(HeaderWord, file.data());
    qToLittleEndian<qint16>(qint16(ids.size()), file.data() + 2);
    return file + directory + records;
}

QByteArray VdRkIni::textEditorPath()
{
    const QString windows = WinSystem::specialFolder(36);
    // Takes nothing but the drive letter from the Windows folder, with C when the folder is
    // unknown; the folder name itself follows from the system code below.
    const char drive = windows.isEmpty() ? 'C' : VdCodePage::toAnsi(windows.left(1)).at(0);
    const int os = GetOsSystemVersion();
    const char* const folder = (os == 5 || os == 6) ? "WINNT" : "Windows";
    return QByteArray(1, drive) + ":\\" + folder + "\\Notepad.exe";
}

int writeRkIni(const QByteArray& iniFolder, const QByteArray& baseFolder, const QByteArray& startProject,
               int installVariant, int appType)
{
    const QByteArray ini = trimFolder(iniFolder);
    const QByteArray base = trimFolder(baseFolder);
    // Tested after trimming, so a folder given as a lone separator also counts as missing. Nothing
    // has been written at this point.
    if (ini.isEmpty() || base.isEmpty())
        return VdRkIni::FolderMissing;

    const QByteArray content =
        VdRkIni::fileContent(base, VdRkIni::textEditorPath(), startProject, installVariant, appType);
    // The ini folder becomes a QString for the file API, whereas the base folder stays in
    // Windows-1252 because its bytes go into the records.
    const QString path = VdCodePage::fromAnsi(ini) + QStringLiteral("\\rk.ini");
    if (!WinFileSystem::writeFileAtomic(path, content)) {
        qCWarning(lcVdEngine) << "rk.ini could not be written:" << WinFileSystem::lastError();
        return VdRkIni::NotCreated;
    }
    qCInfo(lcVdEngine) << "Written:" << path;
    return VdRkIni::Written;
}
