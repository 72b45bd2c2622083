/*
 * Supports the editing of a document item's tax details: PIS and COFINS, the returned share of
 * IPI, manual ICMS figures and the vehicle record. The PIS and COFINS routines share one body and
 * are steered by a TributoItem that names the columns to use; they write to the item's dataset and
 * return flags saying which inputs to open. The two Checar functions run before saving and compare
 * the ICMS figures with a snapshot taken earlier by LerFigurasIcms. No function here posts the
 * dataset, so saving is left to the caller.
 */
#include "documents/complemento_item.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

// The strings are column names matched by position, so their order matters. The two before the
// flag are read from `tribpiscofins`, the earlier ones from the item; the flag marks the few
// places where PIS and COFINS are handled differently.
const TributoItem TributoPisItem = {"Pis",          "piscst",  "tipodecalculopis", "pisvbc",      "pisppis",
                                    "pisvaliqprod", "pisvpis", "valorpis",         "aliquotapis", true};
const TributoItem TributoCofinsItem = {"Cofins",         "cofcst",       "tipodecalculocofins", "cofvbc",
                                       "cofpcofins",     "cofvaliqprod", "cofvcofins",          "valorcofins",
                                       "aliquotacofins", false};

namespace {

// Acts only from the browse state, so a row already being edited or inserted keeps its pending
// values.
void EmEdicao(Dataset& item)
{
    if (item.state() == Dataset::State::Browse)
        item.edit();
}

// Stores null, not 0, so a cleared field is left without a value.
void Zerar(Dataset& item, std::initializer_list<const char*> campos)
{
    for (const char* c : campos)
        item.fieldByName(c).setRaw(std::nullopt);
}

} // namespace

// The type is compared without regard to case. One that matches none of the three clears no field
// and returns the default flags.
EdicaoTributo TipoCalculoTributo(Dataset& item, const TributoItem& t)
{
    EmEdicao(item);
    const QString tipo = item.fieldByName(t.tipo).asString().toUpper();
    EdicaoTributo e;
    if (tipo == "PERCENTUAL") {
        e.aliquota = e.base = true;
        // The base is filled from the item's total only while it is zero, so a base already typed
        // in survives another pass.
        if (item.fieldByName(t.base).asFloat() == 0)
            item.fieldByName(t.base).setAsFloat(item.fieldByName("total").asFloat());
        Zerar(item, {t.valorUnidade});
    } else if (tipo == "EM VALOR") {
        e.valorUnidade = true;
        // False for PIS and true for COFINS; the exempt case below does the same.
        e.tipo = !t.pis;
        Zerar(item, {t.base, t.aliquota});
    } else if (tipo == "ISENTO") {
        e.total = false;
        e.tipo = !t.pis;
        // An exempt item also loses its tax amount, which the other two cases leave alone.
        Zerar(item, {t.base, t.aliquota, t.valorUnidade, t.valor});
    }
    return e;
}

// Works from the text alone and changes no field. Any type other than the two tested leaves rate,
// base and unit value closed.
EdicaoTributo TipoCalculoTributoSt(const QString& tipo)
{
    EdicaoTributo e;
    const QString t = tipo.toUpper();
    e.aliquota = e.base = t == "PERCENTUAL";
    e.valorUnidade = t == "EM VALOR";
    return e;
}

// Applies the defaults registered for the item's code. An unknown code returns nullopt after the
// message, with the item and `descricao` untouched, so the caller must test the result before
// using the flags.
std::optional<EdicaoTributo> CstTributo(Dataset& item, const TributoItem& t, QString& descricao)
{
    const QString codigo = item.fieldByName(t.cst).asString().trimmed();
    Dataset registro(ConexaoRede());
    AbrirSql(registro, ConexaoRede(),
             QString("select descricao,") + t.registroValor + "," + t.registroAliquota +
                 " from tribpiscofins where codigo=" + ColocarAspas(codigo));
    if (registro.isEmpty()) {
        MostrarMensagem(NomeUsuario + " código [" + codigo + "] não encontrado verifique !!!", "Atenção",
                        "ERRO", {.tempo = 20});
        return std::nullopt;
    }
    descricao = registro.fieldByName("descricao").asString();
    EmEdicao(item);
    const double valor = registro.fieldByName(t.registroValor).asFloat();
    const double aliquota = registro.fieldByName(t.registroAliquota).asFloat();
    EdicaoTributo e;
    // A registered unit value wins over a rate when both are filled. The tax is then value times
    // quantity: 0.50 on 12 units gives 6.00.
    if (valor > 0) {
        item.fieldByName(t.tipo).setRaw(QString("Em Valor"));
        item.fieldByName(t.valorUnidade).setAsFloat(valor);
        item.fieldByName(t.base).setAsFloat(0);
        if (!t.pis)
            item.fieldByName(t.aliquota).setAsFloat(0);
        item.fieldByName(t.valor).setAsFloat(Arredondar2(valor * item.fieldByName("qtde").asFloat()));
        e.valorUnidade = true;
        e.tipo = false;
    } else if (aliquota > 0) {
        // Here the item's total replaces whatever base was there, unlike TipoCalculoTributo, which
        // respects a typed one. A rate of 2 on 150.00 gives 3.00.
        const double base = item.fieldByName("total").asFloat();
        item.fieldByName(t.tipo).setRaw(QString("Percentual"));
        item.fieldByName(t.aliquota).setAsFloat(aliquota);
        item.fieldByName(t.base).setAsFloat(base);
        item.fieldByName(t.valorUnidade).setAsFloat(0);
        item.fieldByName(t.valor).setAsFloat(Arredondar2(aliquota * base / 100));
        e.base = e.aliquota = true;
        e.tipo = false;
    } else {
        // The code sets neither a value nor a rate, so the type is blanked and both inputs are
        // opened for the user to choose.
        item.fieldByName(t.tipo).setRaw(QString());
        item.fieldByName(t.valor).setAsFloat(0);
        item.fieldByName(t.aliquota).setAsFloat(0);
        e.aliquota = e.valorUnidade = true;
    }
    return e;
}

bool PercentualDevolucaoIpi(Dataset& item, double percentual)
{
    // Tested before the dataset enters editing, so a refused percentage leaves the item as it was.
    // Exactly 0 and 100 are accepted.
    if (percentual < 0 || percentual > 100) {
        MostrarMensagem(NomeUsuario + (percentual < 0 ? " % de devolução do Ipi não pode ser menor que "
                                                        "zero !!!"
                                                      : " % de devolução do Ipi não pode ser maior que "
                                                        "100 !!!"),
                        "Atenção", "ERRO");
        return false;
    }
    EmEdicao(item);
    item.fieldByName("pdevol").setAsFloat(percentual);
    const double valor = Arredondar2(percentual * item.fieldByName("total").asFloat() / 100);
    // Written only when it differs, so a matching amount is not set again. For example, 25 % of
    // 80.00 gives 20.00.
    if (item.fieldByName("vipidevol").asFloat() != valor)
        item.fieldByName("vipidevol").setAsFloat(valor);
    return true;
}

bool ValorDevolucaoIpi(Dataset& item, double valor)
{
    // The inverse of PercentualDevolucaoIpi: the amount is given and the share derived, so 15.00
    // of 60.00 gives 25 %. An amount equal to the total is allowed, and with a total of zero any
    // positive amount is refused.
    const double total = item.fieldByName("total").asFloat();
    if (valor > total) {
        MostrarMensagem(NomeUsuario + " o valor da devolução do Ipi não pode ser maior que " +
                            "o total dos produtos !!!",
                        "Atenção", "ERRO");
        return false;
    }
    EmEdicao(item);
    item.fieldByName("vipidevol").setAsFloat(valor);
    // An item without a total has no share to return. The percentage to the hundredth: rounding
    // the fraction first kept whole percents only (33,33 of 100,00 gave 33 %).
    const double percentual = total > 0 ? Arredondar2(valor * 100 / total) : 0;
    if (item.fieldByName("pdevol").asFloat() != percentual)
        item.fieldByName("pdevol").setAsFloat(percentual);
    return true;
}

FigurasIcms LerFigurasIcms(Dataset& linha)
{
    // A column the dataset lacks counts as 0, so one reader serves both item and header rows.
    auto v = [&](const char* c) {
        const Field* f = linha.findField(c);
        return f ? f->asFloat() : 0.0;
    };
    return {v("valorbcicms"), v("valoricms"), v("valorbcicmsst"), v("valoricmsst")};
}

// Returns true when the item may be saved. `manual` can be true even on a false return, because
// the tax codes are checked after the user's answer; look at the result first. `descricoes` may be
// null, otherwise it needs room for two entries, PIS then COFINS.
bool ChecarGravacaoItem(Dataset& item, const FigurasIcms& inicio, bool naPaginaIcms, bool& manual,
                        QString& paginaRecusada, QString* descricoes)
{
    manual = false;
    // The question is asked only for an open edit whose figures differ from the snapshot, and not
    // while the user is on the ICMS page.
    if (item.state() != Dataset::State::Browse && LerFigurasIcms(item) != inicio && !naPaginaIcms) {
        if (MostrarMensagem(NomeUsuario + ", alterando manualmente o sistema não fará " +
                                "mais o cálculo automático de ICMS e ICMS-ST para este ítem, " +
                                "deseja manter a alterar continuar ?",
                            "Responda-me", "?") != "SIM") {
            // Cancelling drops every pending change to the item, not just the ICMS figures.
            item.cancel();
            return false;
        }
        manual = true;
    }
    for (const TributoItem* t : {&TributoPisItem, &TributoCofinsItem}) {
        const QString codigo = item.fieldByName(t->cst).asString();
        Dataset registro(ConexaoRede());
        AbrirSql(registro, ConexaoRede(),
                 "select descricao from tribpiscofins where codigo=" + ColocarAspas(codigo));
        if (!registro.isEmpty()) {
            if (descricoes)
                descricoes[t->pis ? 0 : 1] = registro.fieldByName("descricao").asString();
        } else {
            // Tells the caller which tax failed, "Pis" or "Cofins". PIS is checked first, so a
            // COFINS failure may come after the PIS description was already filled in.
            paginaRecusada = t->nome;
            MostrarMensagem(NomeUsuario + ", código tributário " + (t->pis ? "Pis" : "cofins") + " [ " +
                                codigo + " ] não encontrado na tabela, operação abortada!",
                            "Atenção", "OK");
            return false;
        }
    }
    return true;
}

// The header's counterpart of the ICMS question in ChecarGravacaoItem, without the page exception
// or the tax code check. An unchanged or unedited header passes without a question.
bool ChecarGravacaoCabecalho(Dataset& cabecalho, const FigurasIcms& inicio, bool& manual)
{
    manual = false;
    if (cabecalho.state() == Dataset::State::Browse || LerFigurasIcms(cabecalho) == inicio)
        return true;
    if (MostrarMensagem(NomeUsuario + ", alterando manualmente o valores o sistema não fará " +
                            "mais o cálculo automático de ICMS e ICMS-ST para o total da nota, " +
                            "deseja manter a alteração e continuar ?",
                        "Responda-me", "?") != "SIM") {
        cabecalho.cancel();
        return false;
    }
    manual = true;
    return true;
}

QString TabelaCabecalhoDoItem(const QString& tabelaItens)
{
    static const std::pair<const char*, const char*> pares[] = {
        {"vendadet", "venda"}, {"dethst", "movihst"},    {"osdethst", "oshst"},
        {"osdet", "os"},       {"produtos", "producao"}, {"prodthst", "prodhst"}};
    // Spaces and case in the given name are ignored. A table not in the list yields an empty
    // string, which the caller has to handle.
    const QString t = tabelaItens.trimmed().toLower();
    for (const auto& [itens, cabecalho] : pares)
        if (t == itens)
            return cabecalho;
    return {};
}

// Finds the item's vehicle row or creates it, so repeated calls for one item return the same
// `recno`.
QString LinhaVeiculoItem(const QString& recnoItem)
{
    const QString sql =
        "select recno from detespecificoveicnovos where id_vendadet=" + ColocarAspas(recnoItem);
    QString recno = PrimeiroCampoSql(sql, ConexaoRede());
    if (recno.isEmpty()) {
        ExecutaSql("insert into detespecificoveicnovos (id_vendadet) values(" + ColocarAspas(recnoItem) + ")",
                   ConexaoRede(), true);
        // The insert does not hand back the key, so the same query runs again to fetch it.
        recno = PrimeiroCampoSql(sql, ConexaoRede());
    }
    return recno;
}

QString CodigoVeiculo(const QString& texto, int largura)
{
    QString codigo;
    // The text is cut to `largura` before the filter, so characters that are dropped still use up
    // width: "12A456" with 4 becomes "12A4" and then "124". The result may be shorter than the
    // width and is not padded.
    for (const QChar c : texto.left(largura))
        if (c.isDigit())
            codigo += c;
    return codigo;
}
