// The generic plugin that brings WidgetProbe into the program under test:
// QT_QPA_GENERIC_PLUGINS=kestrivawidgetprobe:<report file> with this
// plugin's folder's parent in QT_PLUGIN_PATH.

#include "WidgetProbe.h"

#include <QtGui/QGenericPlugin>

class WidgetProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "WidgetProbePlugin.json")

public:
    QObject *create(const QString &name, const QString &argument) override
    {
        if (name.compare(QLatin1String("kestrivawidgetprobe"), Qt::CaseInsensitive) != 0
            || argument.isEmpty())
            return nullptr;
        return new WidgetProbe(argument);
    }
};

#include "WidgetProbePlugin.moc"
