#include "readings/controlsums.h"

#include "common/errors.h"
#include "common/numbers.h"

#include <optional>

namespace {

struct Coppia {
    const char *nome;
    int c1, c2;
};

constexpr Coppia kQuattro[] = {{"A1 + A2", 1, 2}, {"B3 + B4", 3, 4}, {"B1 + B2", 5, 6}, {"A3 + A4", 7, 8}};
constexpr Coppia kDue[] = {{"A1 + A2", 1, 2}, {"B1 + B2", 3, 4}};

} // namespace

ControlloDati controllaDati(const QList<QStringList> &rows, int passes)
{
    ControlloDati out;
    const int nCoppie = passes == 4 ? 4 : 2;
    const Coppia *coppie = passes == 4 ? kQuattro : kDue;
    const int N = int(rows.size());

    // Readings of every row by column, read once: the sums of the second
    // pass must be the same numbers as the totals of the first.
    const int colonne = nCoppie * 2;
    QList<int32_t> letture(N * colonne);
    for (int i = 0; i < N; ++i) {
        const QStringList &row = rows.at(i);
        for (int c = 1; c <= colonne; ++c) {
            const std::optional<int16_t> v =
                toInt16(Val(c <= row.size() ? QStringView(row.at(c - 1)) : QStringView()));
            if (!v) {
                out.errore = Err::Overflow;
                out.rigaErrore = i + 1;
                out.colonnaErrore = c;
                return out;
            }
            letture[i * colonne + c - 1] = *v;
        }
    }

    for (int k = 0; k < nCoppie; ++k) {
        CoppiaControllo p;
        p.nome = QLatin1String(coppie[k].nome);
        p.colonna1 = coppie[k].c1;
        p.colonna2 = coppie[k].c2;
        auto somma = [&](int i) {
            return int64_t(letture[i * colonne + p.colonna1 - 1]) +
                   int64_t(letture[i * colonne + p.colonna2 - 1]);
        };
        for (int i = 0; i < N; ++i)
            p.totale += somma(i);
        p.media = N > 0 ? double(p.totale) / N : 0.0;
        p.fuori.reserve(N);
        for (int i = 0; i < N; ++i) {
            const double s = double(somma(i));
            p.fuori.append(s > p.media + ToleranzaControllo || s < p.media - ToleranzaControllo);
        }
        if (p.nome == QLatin1String("A1 + A2"))
            out.mediaA12 = p.media;
        else if (p.nome == QLatin1String("B1 + B2"))
            out.mediaB12 = p.media;
        else if (p.nome == QLatin1String("A3 + A4"))
            out.mediaA34 = p.media;
        else
            out.mediaB34 = p.media;
        out.coppie.append(p);
    }
    return out;
}
