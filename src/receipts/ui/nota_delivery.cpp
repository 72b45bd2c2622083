#include "receipts/ui/nota_delivery.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/session/company_lists.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/sql/dataset.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/printer_choice.h"
#include "receipts/config_caixa.h"
#include "receipts/texto_nota.h"
#include "receipts/ui/caixa_impressao.h"
#include "receipts/ui/consultas_fast.h"
#include "receipts/ui/modelos_caixa.h"

#include <cmath>

QString QuantidadePizza(double q, bool fracoes)
{
    const QString qtdeTexto = TextoGeral(q);
    if (!fracoes || q >= 1)
        return qtdeTexto;
    auto igual = [q](double v) { return std::abs(q - v) < 1e-9; };
    auto entre = [q](double a, double b) { return q >= a - 1e-9 && q <= b + 1e-9; };
    // Tested in this order, a later match replacing an earlier one.
    QString texto = qtdeTexto;
    const struct
    {
        bool casa;
        const char* fracao;
    } tabela[] = {{igual(0.375) || igual(0.38), "3/8"},
                  {igual(0.5), "1/2"},
                  {entre(0.33, 0.35), "1/3"},
                  {igual(0.25), "1/4"},
                  {igual(0.2), "1/5"},
                  {entre(0.16, 0.18), "1/6"},
                  {entre(0.14, 0.15), "1/7"},
                  {igual(0.125), "1/8"},
                  {entre(0.11, 0.12), "1/9"},
                  {igual(0.1), "1/10"},
                  {entre(0.08, 0.09), "1/12"},
                  {igual(0.09), "1/11"}};
    for (const auto& f : tabela)
        if (f.casa)
            texto = f.fracao;
    return texto;
}

QString HoraPrevistaEntrega(const QTime& agora, int minutos)
{
    const qint64 total = HoraParaMinutos(agora.toString("hh:mm")) + minutos;
    return MinutosParaHora(((total % 1440) + 1440) % 1440);
}

namespace {

// The three work tables of one note: temporary tables of the shop's connection, which the
// template queries read on that same connection. Nobody else sees them, and a note that stops
// half way leaves nothing behind in the shop's database.
class TabelasDelivery
{
public:
    TabelasDelivery()
        : cliente(NomeTabelaTemporaria()), itens(NomeTabelaTemporaria()), terceira(NomeTabelaTemporaria())
    {}
    ~TabelasDelivery()
    {
        for (const QString& t : {cliente, itens, terceira})
            ExecutaSql("drop temporary table if exists " + t, &QvDbGlobal().Rede);
    }
    TabelasDelivery(const TabelasDelivery&) = delete;
    TabelasDelivery& operator=(const TabelasDelivery&) = delete;

    void criar(const QString& tabela, const QString& select)
    {
        ExecutaSql("create temporary table " + tabela + select, &QvDbGlobal().Rede, true);
    }
    const QString cliente, itens, terceira;
};

// The item rows adjusted for the note: fractions of pizza, the master line of a pizza of
// several flavours named by its subgroup, descriptions in front of a detailed text in braces.
void AjustarItensDelivery(const QString& tabela, bool termica)
{
    Connection* rede = &QvDbGlobal().Rede;
    Dataset it(rede);
    AbrirSql(it, rede, "select * from " + tabela);
    if (!it.active())
        return;
    const bool fracoes = ConfigAtiva("fracaopizza");
    for (it.first(); !it.eof(); it.next()) {
        const QString chave = " where recno=" + ColocarAspas(TextoCampo(it, "recno"));
        const QString quantidade = "UPDATE " + tabela + " SET qtdepizza=" +
                                   ColocarAspas(QuantidadePizza(it.fieldByName("qtde").asFloat(), fracoes)) +
                                   chave;
        QString mestre;
        if (TextoCampo(it, "lote") == "Master") {
            const QString subgrupo =
                BuscarCampo("estoque", rede, "codigo", TextoCampo(it, "codigo"), "subgrupo").trimmed();
            const QString nome = PrimeiroNaoVazio(subgrupo, TextoCampo(it, "descricao").left(17));
            mestre = termica
                         ? "UPDATE " + tabela + " SET detalhada=concat(" + ColocarAspas(nome) + ") " + chave
                         : "UPDATE " + tabela + " SET Descricao=" + ColocarAspas(nome) + chave;
        }
        for (const QString& sql : termica ? QStringList{mestre, quantidade} : QStringList{quantidade, mestre})
            if (!sql.isEmpty())
                ExecutaSql(sql, rede);
        if (TextoCampo(it, "detalhada").contains('{'))
            ExecutaSql("UPDATE " + tabela + " SET detalhada=concat(" +
                           ColocarAspas(TextoCampo(it, "descricao")) + ",detalhada) " + chave,
                       rede);
    }
}

QString SelectItensDelivery(const QString& empresa, const QString& numero)
{
    return " select recno, empresa, qtde, (natureza)qtdepizza, numero, precovenda, total, descricao, codigo, "
           "detalhada, lote, tipo from vendadet where empresa=" +
           ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero) + " and coalesce(tipo,'')<>" +
           ColocarAspas("R") + " order by recno";
}

} // namespace

bool TCaixaImpressao::DeliveryTermica(const QString& empresa, const QString& numero, const QString& modo,
                                      const QString& impressora, const QString& cliente,
                                      const QString& motoboy, const QString& valorPago1,
                                      const QString& valorPago2, const QString& troco, const QString& forma1,
                                      const QString& forma2, int copias, int minutos)
{
    if (ExisteImpressora(impressora, "N", "Impressora"))
        SelecionarImpressora(impressora, -1);
    TabelasDelivery t;
    t.criar(t.cliente,
            " select endereco, bairro, numero, EnderecoCob, historico, referencia, fantasia, codigo, "
            "foneresidencial, FoneComercial, Fonecobranca from cliente where Fantasia=" +
                ColocarAspas(cliente));
    t.criar(t.itens, SelectItensDelivery(empresa, numero));
    t.criar(t.terceira, " select valor,formapagamento from caixa where empresa=" + ColocarAspas(empresa) +
                            " and Documento like " + ColocarAspas(numero + "%"));
    AjustarItensDelivery(t.itens, true);
    const ContextoNota ctx = ContextoNotaCaixa(LerConfigNotaCaixa(), 0, momento);
    const QString assinatura = Settings().text("FormaPagamentoAssinatura");
    const QString pizza = ConfigAtiva("naovendepizza") ? QString()
                          : ConfigAtiva("MaiorValorPizza")
                              ? QString("Pizza vários sabores Prevalece o Valor da Maior")
                              : QString("Pizza vários sabores valor média");
    const QTime agora = (momento.isValid() ? momento : QDateTime::currentDateTime()).time();
    PrepararFast("1");
    AbrirZq(1, "select * from " + t.cliente);
    AbrirZq(2, "select * from " + t.itens);
    AbrirZq(3, "select * from " + t.terceira);
    AbrirZq(4, SelectValores({{"ValorPagoDelivery1", ValorFast(TextoParaValor(valorPago1))},
                              {"FormaDelivery1", forma1}}));
    AbrirZq(5, SelectValores({{"ValorPagoDelivery2", ValorFast(TextoParaValor(valorPago2))},
                              {"FormaDelivery2", forma2}}));
    AbrirZq(6, SelectValores({{"Troco", ValorFast(TextoParaValor(troco))}}));
    AbrirZq(7, SelectValores({{"MaiorValorPizza", pizza}}));
    AbrirZq(8, SelectPromocoesFast(ctx));
    AbrirZq(9, !assinatura.isEmpty() && forma1 == assinatura
                   ? "select codigo, fantasia from " + t.cliente
                   : SelectValores({{"codigo", {}}, {"fantasia", {}}}));
    AbrirZq(10, SelectValores({{"DeliveryMotoboy", motoboy}}));
    AbrirLogoFast(11, empresa);
    AbrirZq(12, SelectValores({{"DeliveryTempoEntrega", HoraPrevistaEntrega(agora, minutos)}}));
    // No not-found message here: a note without customer or items still prints.
    RegistrarModelosCaixa();
    const bool ok = ImprimirFast(ModeloDeliveryTermica, ctx.empresaNome, {}, {}, nullptr, modo, {}, copias);
    PrepararFast("0");
    return ok;
}

bool TCaixaImpressao::DeliverySimples(const QString& empresa, const QString& numero, const QString& modo,
                                      const QString& impressora, const QString& cliente, const QString& local,
                                      int copias)
{
    if (ExisteImpressora(impressora, "N", "Impressora"))
        SelecionarImpressora(impressora, -1);
    TabelasDelivery t;
    t.criar(t.cliente,
            " select endereco, bairro, numero, enderecocob, historico, referencia, fantasia, codigo, "
            "foneresidencial, fonecomercial, fonecobranca, celular from cliente where Fantasia=" +
                ColocarAspas(cliente));
    t.criar(t.itens, SelectItensDelivery(empresa, numero));
    t.criar(t.terceira, " select cliente, total from venda  where empresa=" + ColocarAspas(empresa) +
                            " and numero=" + ColocarAspas(numero));
    AjustarItensDelivery(t.itens, false);
    const ContextoNota ctx = ContextoNotaCaixa(LerConfigNotaCaixa(), 0, momento);
    PrepararFast("1");
    AbrirZq(1, "select * from " + t.cliente);
    AbrirZq(2, "select * from " + t.itens);
    AbrirZq(3, "select descricao from " + t.itens + " group by descricao");
    AbrirZq(4, "select " + t.terceira + ".*, (" + ColocarAspas(local) + ") local from " + t.terceira);
    AbrirLogoFast(5, empresa);
    RegistrarModelosCaixa();
    const bool ok = ImprimirFast(ModeloDeliverySimples, ctx.empresaNome, {}, {}, nullptr, modo, {}, copias);
    PrepararFast("0");
    return ok;
}
