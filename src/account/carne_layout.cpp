/*
 * Maps a flat index over the coupon fields to column names, and loads and saves the layout row
 * through those names. Reader and writer both list three sheet columns first, then left, top and
 * width of each index in turn, so a value is found by position alone. The last three functions are
 * plain arithmetic for one drag event each, and the caller feeds the returned width into the next
 * event.
 */
#include "account/carne_layout.h"

#include "platform/sql/transaction.h"

#include "core/text/conversoes.h"

const std::array<CampoCarne, CamposPorCupom>& CamposDoCupom()
{
    static const std::array<CampoCarne, CamposPorCupom> campos{{
        {"cli", "Cli", "Nome do Cliente", Qt::AlignLeft | Qt::AlignVCenter, false},
        {"End", "end", "Endereço do cliente", Qt::AlignLeft | Qt::AlignVCenter, false},
        {"Emi", "emi", "Data Emissão / Compra", Qt::AlignHCenter | Qt::AlignVCenter, false},
        {"Ven", "ven", "Data Vencimento", Qt::AlignHCenter | Qt::AlignVCenter, false},
        {"Doc", "doc", "Número do Documento", Qt::AlignLeft | Qt::AlignVCenter, false},
        {"Tot", "tot", "Total da Compra", Qt::AlignRight | Qt::AlignVCenter, true},
        {"Val", "val", "Valor Parcela", Qt::AlignRight | Qt::AlignVCenter, true},
    }};
    return campos;
}

// Index 9 is field 9 / 4 = 2 (Emi) on coupon 9 % 4 + 1 = 2, so its layout column is Emi2Left and
// its print column emi2. Index 28 gives field 7, which at() rejects with std::out_of_range.
const CampoCarne& CampoDoIndice(int indice)
{
    return CamposDoCupom().at(size_t(indice / CuponsCarne));
}

int CupomDoIndice(int indice)
{
    return indice % CuponsCarne + 1;
}

QString ColunaLayoutCarne(int indice, const QString& medida)
{
    return QString::fromLatin1(CampoDoIndice(indice).stemLayout) + QString::number(CupomDoIndice(indice)) +
           medida;
}

QString ColunaImpressaoCarne(int indice)
{
    return QString::fromLatin1(CampoDoIndice(indice).stemImpressao) + QString::number(CupomDoIndice(indice));
}

namespace {
const char* const MedidasCarne[] = {"Left", "Top", "Width"};
}

LayoutCarne LerLayoutCarne(Connection& local)
{
    QStringList colunas{"PapelAlt", "PapelLargura", "Atualizado"};
    for (int i = 0; i < CamposCarne; ++i)
        for (const char* m : MedidasCarne)
            colunas << ColunaLayoutCarne(i, m);
    LayoutCarne l;
    const ResultSet r =
        local.query("select " + colunas.join(',') + " from configcarne order by Recno limit 1");
    if (r.rows.empty())
        return l;
    const auto& linha = r.rows.front();
    const auto numero = [&](int c) { return linha[size_t(c)].value_or("0"); };
    l.existe = true;
    l.papelAlt = numero(0).toDouble();
    l.papelLargura = numero(1).toInt();
    l.atualizado = QDateTime::fromString(linha[2].value_or(QString()), "yyyy-MM-dd HH:mm:ss");
    // The offset 3 skips the sheet columns listed first: field 9 reads columns 30, 31 and 32. A
    // null measure reads as 0.
    for (int i = 0; i < CamposCarne; ++i)
        l.campos[size_t(i)] = {numero(3 + i * 3).toInt(), numero(4 + i * 3).toInt(),
                               numero(5 + i * 3).toInt()};
    return l;
}

void GravarLayoutCarne(Connection& local, const LayoutCarne& layout, const QDateTime& agora)
{
    QStringList colunas{"PapelAlt", "PapelLargura", "Atualizado"};
    QStringList valores{ValorSql(layout.papelAlt), QString::number(layout.papelLargura),
                        ColocarAspas(agora.toString("yyyy-MM-dd HH:mm:ss"))};
    for (int i = 0; i < CamposCarne; ++i) {
        const PosicaoCarne& p = layout.campos[size_t(i)];
        // Must keep the order of MedidasCarne, since values and column names are paired by
        // position.
        const int medidas[] = {p.left, p.top, p.width};
        for (int m = 0; m < 3; ++m) {
            colunas << ColunaLayoutCarne(i, MedidasCarne[m]);
            valores << QString::number(medidas[m]);
        }
    }
    // The row is looked for and written in one unit, so two saves never leave two rows.
    Transaction unidade(local);
    // Takes the same lowest Recno that LerLayoutCarne reads, and locks it until the commit.
    const ResultSet r = local.query("select Recno from configcarne order by Recno limit 1 for update");
    if (r.rows.empty()) {
        local.execute("insert into configcarne (" + colunas.join(',') + ") values (" + valores.join(',') +
                      ")");
    } else {
        QStringList pares;
        for (qsizetype c = 0; c < colunas.size(); ++c)
            pares << colunas[c] + "=" + valores[c];
        local.execute("update configcarne set " + pares.join(',') +
                      " where Recno=" + ColocarAspas(r.rows[0][0].value_or(QString())));
    }
    unidade.commit();
}

bool NaBordaDeLargura(int x, int largura)
{
    return x >= largura - 3;
}

// With the mouse held at x = 40 a width of 50 shrinks by one per event and stops at 43, where 40
// is no longer below 43 - 3.
int LarguraSobreCampo(int x, int largura)
{
    return x < largura - 3 ? largura - 1 : largura;
}

// A field at left 10 with width 20 ends at pixel 29: the mouse at 29 gives 21, at 28 it stays 20.
int LarguraSobreArea(int xArea, int left, int largura)
{
    return xArea >= left + largura - 1 ? largura + 1 : largura;
}
