/*
 * Chooses the colours of one grid cell by laying rules over each other, the later one winning.
 * PintorDaTabela turns the table name into a painter; PintarCelula applies the shared rules first
 * (even row, selection, inactive account, read-only), then the painter's own, then the selection
 * once more. Row data is read only through the cell's `valor` function, and nothing is kept
 * between calls.
 */
#include "tables/pintura_grade.h"

#include <QStringList>
#include <QtGlobal>

namespace {

const QColor AzulLinhaPar{223, 239, 255};
const QColor AmareloSelecao{255, 255, 0};
const QColor CinzaSomenteLeitura{200, 200, 200};
const QColor VermelhoInativa{255, 0, 0};
const QColor OlivaOculto{187, 187, 0};
const QColor VerdeDesktop{157, 255, 157};
const QColor CianoNuvem{183, 255, 255};
const QColor LaranjaMarca{255, 172, 89};
const QColor RosaInativo{255, 100, 100};
const QColor VerdeTexto{0, 128, 0};
const QColor VermelhoTexto{255, 0, 0};

// A balance text ("1.234,56", "-10,00", "") is zero or more.
bool SaldoNaoNegativo(const QString& texto)
{
    return !texto.trimmed().startsWith('-');
}

} // namespace

// Names are compared in lower case and, apart from the prefix test for the union tables, as a
// whole; an unknown name falls through to Basico.
PintorLinha PintorDaTabela(const QString& tabela)
{
    const QString t = tabela.toLower();
    if (t == "modulos")
        return PintorLinha::Modulo;
    if (t == "sysint")
        return PintorLinha::SysInt;
    if (t == "saldo")
        return PintorLinha::Saldo;
    // The union records carry the organizer's sign column.
    if (t.startsWith(QStringLiteral("sindicato")))
        return PintorLinha::Sindicato;
    // The organizer's activities and procedures paint as the union records do.
    if (t == "icatividade")
        return PintorLinha::IcAtividade;
    // The dental tables whose rows carry a symbol picture.
    static const QStringList dentais = {"anomalia", "periapic", "outros",    "motivo",
                                        "orgaodt",  "procede",  "periodonto"};
    if (dentais.contains(t))
        return PintorLinha::Dental;
    return PintorLinha::Basico;
}

CoresCelula PintarCelula(PintorLinha pintor, const QString& tabela, const CelulaGrade& c)
{
    CoresCelula cores;
    const auto valor = [&c](const char* campo) {
        // A cell without a reader yields empty text, so the tests that use this helper see a blank
        // field; calling an empty std::function would throw.
        return c.valor ? c.valor(QString::fromLatin1(campo)) : QString();
    };
    if (c.numeroRegistro % 2 == 0)
        cores.fundo = AzulLinhaPar;
    if (c.selecionada)
        cores = {AmareloSelecao, Qt::black};
    // An inactive bank account is red, below the grey of its read-only columns.
    if (pintor == PintorLinha::Basico && tabela.compare("conta", Qt::CaseInsensitive) == 0 &&
        valor("ativa").compare("N", Qt::CaseInsensitive) == 0)
        cores = {VermelhoInativa, Qt::white};
    if (c.somenteLeitura)
        cores = {CinzaSomenteLeitura, Qt::black};
    switch (pintor) {
    case PintorLinha::Basico:
    case PintorLinha::Dental:
        break;
    case PintorLinha::Sindicato:
    case PintorLinha::IcAtividade:
        cores.glifoOrganizador = c.coluna.contains(QStringLiteral("imagemparlenk"), Qt::CaseInsensitive) &&
                                 c.valor && !c.valor(c.coluna).isEmpty();
        break;
    case PintorLinha::SysInt:
        // Only the text colour is set here, so a read-only cell keeps its grey background under
        // the red or green text.
        cores.texto = valor("datahorasolucao").trimmed().isEmpty() ? VermelhoTexto : VerdeTexto;
        break;
    case PintorLinha::Modulo:
        if (valor("visivel").compare("N", Qt::CaseInsensitive) == 0)
            cores.fundo = OlivaOculto;
        else if (const QString tech = valor("tech"); tech == "Rerazaz")
            cores.fundo = VerdeDesktop;
        else if (tech == "Aerovo")
            cores.fundo = CianoNuvem;
        else if (tech == "Nivaro")
            cores.fundo = LaranjaMarca;
        // Tested after the colours above and therefore stronger: a module with both `visivel` and
        // `ativo` at N ends up pink, not olive.
        if (valor("ativo").compare("N", Qt::CaseInsensitive) == 0)
            cores.fundo = RosaInativo;
        cores.texto = Qt::black;
        break;
    case PintorLinha::Saldo: {
        // The row's `saldo` colours the text of its cells first; the loop then gives a balance
        // column the sign of its own value. With saldo 10,00 and saldorealizado -5,00 an ordinary
        // column is green and the saldorealizado cell red.
        if (SaldoNaoNegativo(valor("saldo")))
            cores.texto = VerdeTexto;
        static const char* const saldos[] = {"saldofuturocomlimite", "saldorealcomlimite", "saldorealizado",
                                             "saldo", "saldonaoconciliado"};
        for (const char* s : saldos)
            if (c.coluna.compare(QString::fromLatin1(s), Qt::CaseInsensitive) == 0)
                cores.texto = SaldoNaoNegativo(valor(s)) ? VerdeTexto : VermelhoTexto;
        break;
    }
    }
    // The selection wins over the grey and the table's colours; a read-only cell of a union record,
    // an activity or a dental table stays grey.
    const bool cinzaFica = pintor == PintorLinha::Sindicato || pintor == PintorLinha::IcAtividade ||
                           pintor == PintorLinha::Dental;
    // The glyph flag is passed on because this assignment replaces the whole struct and would
    // otherwise reset it to false.
    if (c.selecionada && !(cinzaFica && c.somenteLeitura))
        cores = {AmareloSelecao, Qt::black, cores.glifoOrganizador};
    return cores;
}
