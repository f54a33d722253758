/*
 * Defines the three result tables and turns a RecordElab into screen cells or printed fields.
 * definizioneTabella builds each DefinizioneTabella once in a function-local static and returns a
 * reference that stays valid until the program ends. tabellaDaTitolo finds a kind by comparing
 * window titles with those definitions. Verticality values print in metres; the displacement
 * tables convert X, Y and the resultant with inMillimetri, which throws VbError on overflow.
 * titoloStampaTabella and colonneStampaTabella give the printed title and the x of each printed
 * field.
 */
#include "reports/tabellerisultati.h"

#include "common/errors.h"
#include "common/numbers.h"

#include <cmath>

namespace {

const QString kGradi = QStringLiteral("Azimut (°)");

// The verticality table reads ".s" files. Its unit labels are all "m" and stand at 4.4 to 14.8 cm.
// piedeUltimaPagina 1.0 puts the last page number 1 cm above the bottom.
DefinizioneTabella verticalita()
{
    DefinizioneTabella d;
    d.titolo = QStringLiteral("Verticality");
    d.estensione = QStringLiteral(".s");
    d.intestazioni = {QStringLiteral("N°"),        QStringLiteral("Depth (m)"),
                      QStringLiteral("Sum X (m)"), QStringLiteral("Sum Y (m)"),
                      QStringLiteral("Resulting (m)"), kGradi};
    d.messaggioMancante = QStringLiteral("Calculation not found !");
    d.xTitolo = 4.9;
    d.intestazioneX = QStringLiteral("Sum Axis X");
    d.intestazioneY = QStringLiteral("Sum Axis Y");
    d.unita = {{4.4, QStringLiteral("m")},
               {7.1, QStringLiteral("m")},
               {11.1, QStringLiteral("m")},
               {14.8, QStringLiteral("m")}};
    d.messaggioStampa = QStringLiteral("Calculation not found !");
    d.piedeUltimaPagina = 1.0;
    return d;
}

// Builds both displacement tables; the callers differ only in title, extension, depth heading,
// screen missing-file message and title x. The print message, units and 0.5 cm foot are shared.
DefinizioneTabella spostamenti(const QString &titolo, const QString &estensione,
                               const QString &profondita, const QString &mancante, double xTitolo)
{
    DefinizioneTabella d;
    d.titolo = titolo;
    d.estensione = estensione;
    d.intestazioni = {QStringLiteral("N°"), profondita, QStringLiteral("Displacement X (mm)"),
                      QStringLiteral("Displacement Y (mm)"), QStringLiteral("Resulting (mm)"),
                      kGradi};
    d.messaggioMancante = mancante;
    d.xTitolo = xTitolo;
    d.intestazioneX = QStringLiteral("Displacement X");
    d.intestazioneY = QStringLiteral("Displacement Y");
    d.unita = {{4.2, QStringLiteral("m")},
               {6.9, QStringLiteral("mm")},
               {10.9, QStringLiteral("mm")},
               {14.6, QStringLiteral("mm")}};
    d.messaggioStampa = QStringLiteral("Calculation not found!");
    d.piedeUltimaPagina = 0.5;
    return d;
}

// Formats by the mask with the locale's separator, then fits the text to seven characters; with a
// point separator, 3.25 and "##0.00" give "3.25".
QString campo(double v, const QString &mask)
{
    return fixedField(formatMask(v, mask, Separators::Locale), 7);
}

} // namespace

// Each static is built once, on the first call. Any kind that is neither Verticalita nor
// Cumulativo falls through to the point-to-point definition.
const DefinizioneTabella &definizioneTabella(TipoTabella tipo)
{
    static const DefinizioneTabella s = verticalita();
    static const DefinizioneTabella ds =
        spostamenti(QStringLiteral("Displacement(Cumulative)"), QStringLiteral(".ds"),
                    QStringLiteral("Depth(m)"), QStringLiteral("Calculation not found!"), 4.0);
    static const DefinizioneTabella dp =
        spostamenti(QStringLiteral("Point to Point Displacement"), QStringLiteral(".dp"),
                    QStringLiteral("Depth (m)"), QStringLiteral("Calcolus not found !"), 4.5);
    switch (tipo) {
    case TipoTabella::Verticalita:
        return s;
    case TipoTabella::Cumulativo:
        return ds;
    case TipoTabella::PuntoPunto:
        break;
    }
    return dp;
}

// The comparison is exact and case-sensitive, and the first match wins. On false, tipo keeps its
// previous value.
bool tabellaDaTitolo(const QString &titolo, TipoTabella &tipo)
{
    for (const TipoTabella t :
         {TipoTabella::Verticalita, TipoTabella::Cumulativo, TipoTabella::PuntoPunto}) {
        if (definizioneTabella(t).titolo == titolo) {
            tipo = t;
            return true;
        }
    }
    return false;
}

float inMillimetri(float metri)
{
    const float mm = metri * 1000.0f;
    // An input that is already infinite passes through; only a finite value that overflows when
    // multiplied counts. For example, 4e35f metres gives 4e38, past the float maximum of about
    // 3.4e38, so it throws Err::Overflow. NaN is returned unchanged.
    if (std::isinf(mm) && !std::isinf(metri))
        throw VbError(Err::Overflow);
    return mm;
}

QStringList celleTabella(TipoTabella tipo, const RecordElab &r)
{
    // Depth and azimuth share the mask "##0.00" in all three kinds.
    const QString profondita = formatMask(r.Profondita, QStringLiteral("##0.00"), Separators::Locale);
    const QString azimut = formatMask(r.Azimut, QStringLiteral("##0.00"), Separators::Locale);
    if (tipo == TipoTabella::Verticalita) {
        // On screen, verticality keeps five decimals of metres; the printed field (844) keeps
        // four.
        const QString m = QStringLiteral("#0.00000");
        return {profondita, formatMask(r.X, m, Separators::Locale),
                formatMask(r.Y, m, Separators::Locale), formatMask(r.Ris, m, Separators::Locale),
                azimut};
    }
    const QString mm = QStringLiteral("##0.0");
    // For example, Y = -0.0071 m becomes -7.1 mm and shows as "-7.1".
    return {profondita, formatMask(inMillimetri(r.X), mm, Separators::Locale),
            formatMask(inMillimetri(r.Y), mm, Separators::Locale),
            formatMask(inMillimetri(r.Ris), mm, Separators::Locale), azimut};
}

QStringList campiStampaTabella(TipoTabella tipo, int passo, const RecordElab &r)
{
    // The step is formatted as a double with "##0", so step 12 gives "12".
    QStringList campi{campo(passo, QStringLiteral("##0")),
                      campo(r.Profondita, QStringLiteral("##0.00"))};
    if (tipo == TipoTabella::Verticalita) {
        const QString m = QStringLiteral("#0.0000");
        campi << campo(r.X, m) << campo(r.Y, m) << campo(r.Ris, m);
    } else {
        const QString mm = QStringLiteral("##0.0");
        // Each conversion can throw, which leaves the row unfinished and makes the caller abandon
        // the document.
        campi << campo(inMillimetri(r.X), mm) << campo(inMillimetri(r.Y), mm)
              << campo(inMillimetri(r.Ris), mm);
    }
    campi << campo(r.Azimut, QStringLiteral("##0.00"));
    return campi;
}

const QList<double> &colonneStampaTabella()
{
    // Six x positions, in cm, matched by index to the six fields of campiStampaTabella.
    static const QList<double> x{1.0, 3.5, 6.5, 10.5, 14.1, 16.8};
    return x;
}

// The verticality title is the window caption with a suffix; the displacement titles append the
// origin caption. Any other kind gets the point-to-point text.
QString titoloStampaTabella(TipoTabella tipo, const QString &titoloFinestra,
                            const QString &origine)
{
    switch (tipo) {
    case TipoTabella::Verticalita:
        return titoloFinestra + QStringLiteral(" (Absolute Processing from Bottom)");
    case TipoTabella::Cumulativo:
        return QStringLiteral("Cumulative displacement in respect of origin of : ") + origine;
    case TipoTabella::PuntoPunto:
        break;
    }
    return QStringLiteral("Point to Point Displacement in respect of measure of : ") + origine;
}
