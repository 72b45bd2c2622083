// What the data module shows about the current entry: the status hints, the days late and the
// amount with fine and interest, and the bulk change of the bank batch.
#include "finance/ui/arq_pr.h"

#include "finance/campos_lancamento.h"
#include "finance/tela_contas.h"
#include "finance/tipos_conta.h"

#include "core/business/dinheiro.h"
#include "core/config/settings.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"

using namespace lancamento;
using namespace Qt::StringLiterals;

namespace {

// The kind an entry moves to at the next post, by the screen's kind and whether it is paid.
QString DicaTransferencia(const QString& tipoTela, bool pago)
{
    struct Dica
    {
        const char* tipo;
        bool pago;
        const char* texto;
    };
    static constexpr Dica dicas[] = {
        {"1", true, "Documento Será Transferido para Contas Pagas."},
        {"2", true, "Documento Será Transferido para Contas Recebidas."},
        {"3", false, "Documento Será Transferido para Contas a Pagar."},
        {"4", false, "Documento Será Transferido para Contas a Receber."},
        {"5", true, "Documento Será Transferido para Comissões Pagas."},
        {"6", false, "Documento Será Transferido para Comissões a Pagar."},
    };
    for (const Dica& d : dicas)
        if (tipoTela == QLatin1String(d.tipo) && pago == d.pago)
            return QString::fromUtf8(d.texto);
    return {};
}

} // namespace

double CorrigidoPorAtraso(double previsto, int diasAtraso, double multa, double juros)
{
    return ValorComMultaEJuros(previsto, multa, juros, diasAtraso);
}

QString DicaVencimento(const QDate& vencimento, const QDate& hoje)
{
    if (!vencimento.isValid())
        return {};
    if (vencimento < hoje)
        return QStringLiteral("Atenção. Documento Está com Atraso na Execução !!!");
    if (vencimento == hoje)
        return QStringLiteral("Atenção. Documento Vence Hoje !!!");
    if (hoje.daysTo(vencimento) > 30)
        return QStringLiteral("Documento a Vencer com mais de 30 dias !!!");
    return {};
}

void TArqPr::RecPagAfterScroll(Dataset& ds)
{
    if (ds.isEmpty() && ds.state() == Dataset::State::Browse)
        return;
    const QString tipoTela = tela_.tipo();
    if (Valor(ds, u"valorprevisto"_s) > 0) {
        QString dica = DicaTransferencia(tipoTela, Valor(ds, u"valorreal"_s) > 0);
        if (!Data(ds, u"datapagamento"_s).isValid()) {
            const QString vencimento = DicaVencimento(Data(ds, u"datavencimento"_s), hoje());
            if (!vencimento.isEmpty())
                dica = vencimento;
            else if (tipoTela == "2" && Texto(ds, u"tipo"_s).trimmed() == "8")
                dica = QStringLiteral("Documento Será Transferido para Fundos Perdidos.");
        }
        tela_.status(3, dica);
    }
    const QString auxiliar = Texto(ds, u"documentoauxiliar"_s).trimmed();
    const QString lancamento = Texto(ds, u"tipolancamento"_s).trimmed();
    const bool desfazerRateio = direitoDesfazerRateio && lancamento == "DISTRIBUIDOR" && Rateio(auxiliar);
    const bool desfazerDistribuir =
        direitoDesfazerDistribuir && lancamento == "DISTRIBUIDO" && auxiliar.contains("{M}");
    tela_.dicasEntrada(desfazerRateio ? "Desfazer Rateio" : "Rateio",
                       desfazerDistribuir ? "Desfazer distribuir valores (Alt + U)"
                                          : "Distribuir valores (Alt + U)",
                       !Texto(ds, u"docftp"_s).trimmed().isEmpty());
}

void TArqPr::RecPagCalcFields(Dataset& ds)
{
    const QDate vencimento = Data(ds, u"datavencimento"_s);
    const double previsto = Valor(ds, u"valorprevisto"_s);
    int dias = vencimento.isValid() ? int(vencimento.daysTo(hoje())) : 0;
    double corrigido = previsto;
    if (dias >= 0) {
        // With the filter active the party's own rates apply; a party that is no customer (the
        // supplier of a payable) has none and no days of grace, so it is charged only once late.
        static const TaxasCliente SemTaxas{};
        const TaxasCliente* taxas = nullptr;
        if (tela_.filtroAtivo()) {
            taxas = taxasDoCliente(Texto(ds, u"cliente"_s));
            if (!taxas)
                taxas = &SemTaxas;
        }
        if (taxas) {
            if (dias > taxas->diasJuros) {
                corrigido = taxas->multa + taxas->juros > 0
                                ? CorrigidoPorAtraso(previsto, dias, taxas->multa, taxas->juros)
                                : CorrigidoPorAtraso(previsto, dias, Settings().number("MultaAtraso"),
                                                     Settings().number("JurosMora"));
            } else {
                dias = 0;
            }
        } else {
            corrigido = CorrigidoPorAtraso(previsto, dias, Settings().number("MultaAtraso"),
                                           Settings().number("JurosMora"));
        }
    }
    ds.fieldByName(u"DiasAtraso"_s).setAsInteger(dias);
    ds.fieldByName(u"Corrigido"_s).setAsFloat(corrigido);
}

const TArqPr::TaxasCliente* TArqPr::taxasDoCliente(const QString& cliente)
{
    // One read per customer while the list is open: a grid asks for each row it paints.
    const auto achado = taxas_.find(cliente);
    if (achado != taxas_.end())
        return achado->second ? &*achado->second : nullptr;
    std::optional<TaxasCliente> taxas;
    try {
        const ResultSet r = rede_->query(
            "select fantasia,juros,multa,diasjuros from cliente where Fantasia=" + ColocarAspas(cliente) +
            " limit 1");
        if (!r.rows.empty()) {
            const auto& l = r.rows[0];
            // The statement reads juros before multa.
            taxas = TaxasCliente{l[2].value_or("0").toDouble(), l[1].value_or("0").toDouble(),
                                 int(TextoParaInteiro(l[3].value_or(QString())))};
        }
    } catch (const SqlError&) {
        // A lookup that fails counts as no customer.
    }
    taxas_[cliente] = taxas;
    return taxas ? &*taxas_[cliente] : nullptr;
}

void TArqPr::RecPagTpCalcFields(Dataset& ds)
{
    const QDate vencimento = Data(ds, u"datavencimento"_s);
    const double previsto = Valor(ds, u"valorprevisto"_s);
    const int dias = vencimento.isValid() ? int(vencimento.daysTo(hoje())) : 0;
    ds.fieldByName(u"diasatraso"_s).setAsInteger(dias);
    ds.fieldByName(u"corrigido"_s)
        .setAsFloat(dias > 0 ? CorrigidoPorAtraso(previsto, dias, Settings().number("MultaAtraso"),
                                                  Settings().number("JurosMora"))
                             : previsto);
}

void TArqPr::RecPagLotecontaChange(const QString& lote)
{
    if (!tela_.semLoteMarcado())
        return;
    if (!perguntar(" deseja alterar todos os lotes em todos os registros filtrados para [" + lote + "]?"))
        return;
    // The entries the list shows: the kind's condition with the filter's (built from quoted
    // values only), never the filtered entries of the other kinds.
    ExecutaSql("update recpag set recpag.loteconta=" + ColocarAspas(lote) +
                   ",recpag.datahoraatualizado=" + ColocarAspas(AgoraNoServidor(*rede_)) +
                   ",recpag.operador=" + ColocarAspas(NomeUsuario) + " where " + tela_.condicaoLista(),
               rede_, true);
    tela_.desmarcarSemLote();
    tela_.cancelarEdicao();
    tela_.atualizarLista();
}
