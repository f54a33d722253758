#include "archive/calculatedlist.h"

#include "archive/headerstore.h"
#include "common/paths.h"

int calculatedMeasurements(const QString &pipeFolder, QList<CalculatedMeasurement> &out)
{
    out.clear();
    QList<RecordQ28> records;
    const int err = Indice::leggi(pipeFolder, records);
    if (pipeFolder.isEmpty())
        return err;
    for (QString name : listFilesWithSuffixCi(pipeFolder, QStringLiteral(".s"))) {
        name.chop(2);
        CalculatedMeasurement m;
        m.base = name;
        const int i = Indice::ultimo(records, name);
        if (i >= 0) {
            m.data_mis = records[i].data_mis;
            m.data_ori = records[i].data_ori;
            m.inIndex = true;
        }
        out << m;
    }
    return err;
}

QString rigaOrigine(const QString &misura, const QString &data, const QString &dataOrigine)
{
    return misura + QString(5, QLatin1Char(' ')) + data + QString(6, QLatin1Char(' ')) + dataOrigine;
}
