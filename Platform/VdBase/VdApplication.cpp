/*
 * Turns the command line into a map of options when the application object is built and answers
 * queries from it. Keys are stored in upper case and each query converts its key the same way,
 * which makes lookups ignore case. Environment values are not held here but passed on to
 * VdEnvironment.
 */
#include "VdApplication.h"

#include "VdEnvironment.h"

VdApplication::VdApplication(int& argc, char** argv, int appType)
    : QApplication(argc, argv)
    , m_appType(appType)
{
    // The first argument is the program itself and is skipped.
    setOptions(arguments().mid(1));
}

VdApplication::~VdApplication() = default;

VdApplication* VdApplication::instance()
{
    // Null when no application exists or it is of another class.
    return qobject_cast<VdApplication*>(QCoreApplication::instance());
}

int VdApplication::given(const QString& key) const
{
    return m_options.contains(key.toUpper()) ? 1 : 0;
}

bool VdApplication::value(const QString& key, QString& result) const
{
    const auto it = m_options.constFind(key.toUpper());
    // For a missing key the caller's result stays untouched, so it can hold a default.
    if (it == m_options.constEnd())
        return false;
    result = it.value();
    return true;
}

QString VdApplication::value(const QString& key) const
{
    return m_options.value(key.toUpper());
}

QMap<QString, QString> VdApplication::parseOptions(const QStringList& arguments)
{
    QMap<QString, QString> options;
    for (const QString& argument : arguments) {
        if (argument.size() < 2 || (argument.at(0) != QLatin1Char('/') && argument.at(0) != QLatin1Char('-')))
            continue;
        const QString body = argument.mid(1);
        const qsizetype equals = body.indexOf(QLatin1Char('='));
        // "/db=a=b" gives the key "DB" and the value "a=b"; "-u" gives "U" with an empty value.
        const QString key = (equals < 0 ? body : body.left(equals)).trimmed().toUpper();
        if (key.isEmpty())
            continue;
        // A repeated key keeps its last value.
        options.insert(key, equals < 0 ? QString() : body.mid(equals + 1));
    }
    return options;
}

void VdApplication::setOptions(const QStringList& arguments)
{
    m_options = parseOptions(arguments);
}

void VdApplication::setEnvironmentValue(int id, const QVariant& value)
{
    VdEnvironment::setEnvironment(value, id);
}

QVariant VdApplication::environmentValue(int id) const
{
    return VdEnvironment::environment(id);
}

int VdApplication::appType() const
{
    return m_appType;
}
