// The rows a user types in the screen's distribution, apportionment and custody panels before
// the screen turns them into entries, with the panel's running totals.
#include "finance/ui/arq_pr.h"

#include "finance/campos_lancamento.h"
#include "finance/tela_contas.h"

#include "core/business/dinheiro.h"
#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "finance/tipos_conta.h"
#include "platform/ui/silent_abort.h"
#include "schema/table_registry.h"

using namespace lancamento;

// The table registered as CriaTmpArqDistr must be created under this same name, since
// AbrirDistribuicao drops, opens and updates it by the name returned here.
QString TabelaDistribuicao()
{
    return "tempdistr" + CodigoMaquina;
}

void TArqPr::AbrirDistribuicao()
{
    Connection& tmp = *ArqDistr.connection();
    ArqDistr.close();
    // Rows left from an earlier opening go with the old table, so the panel starts empty. The
    // dataset is closed first, so that it is not open on a table being dropped.
    ExecutaSql("drop table if exists " + TabelaDistribuicao(), &tmp);
    (void)CriarTabelaRegistrada("CriaTmpArqDistr", &tmp);
    ArqDistr.setSql("select * from " + TabelaDistribuicao());
    ArqDistr.updateTable = TabelaDistribuicao();
    ArqDistr.open();
    // These handlers are set after the opening, on the fields the table turned out to have; a
    // column that is not found is skipped.
    for (const char* nome : {"empresa", "cliente", "formapagamento"})
        if (Field* f = ArqDistr.findField(nome))
            f->onSetText = [](Field& c, const QString& t) { c.setAsString(MaiusculasSql(t)); };
    if (Field* f = ArqDistr.findField("valorprevisto"))
        f->onSetText = [this](Field& c, const QString& t) {
            // Taken to the cent, halves up: the totals compared at two decimals are then the sums
            // of what the new entries are written with (three rows of 33,333 would close 100,00
            // and write 99,99).
            const double novo = CentavosMeioAcima(TextoParaValor(t));
            // An amount already paid follows the planned one: with 50,00 in both, typing 40 sets
            // both to 40,00. A paid amount of zero is left alone, so an unpaid row does not become
            // paid by this.
            const double real = Valor(ArqDistr, "valorreal");
            c.setAsFloat(novo);
            if (real > 0 && real != novo)
                ArqDistr.fieldByName("valorreal").setAsFloat(novo);
        };
    if (Field* f = ArqDistr.findField("datapagamento"))
        f->onSetText = [this](Field& c, const QString& t) {
            // Empty text, or text starting with a space, means no payment date. The paid amount is
            // zeroed along with it, which makes the row unpaid again.
            if (t.startsWith(' ') || t.isEmpty()) {
                c.clear();
                ArqDistr.fieldByName("valorreal").setAsFloat(0);
                return;
            }
            TDateTime valor = 0;
            if (!LerData(t, valor) || !DecodificarData(valor).isValid()) {
                MostrarMensagem(NomeUsuario + ", Data Invalida !!!", "Atenção", "OK", {.cor = Vermelho});
                c.clear();
                return;
            }
            c.setAsDate(DecodificarData(valor));
            // Typing a date pays the row in full unless a paid amount is already there. Without
            // this, ArqDistrBeforePost would refuse the row for having a date and no paid amount.
            if (Valor(ArqDistr, "valorreal") == 0)
                ArqDistr.fieldByName("valorreal").setAsFloat(Valor(ArqDistr, "valorprevisto"));
        };
    // Brings distribuido in line with the new table; otherwise the total of the previous opening
    // would remain.
    CalculaRestanteDistribuir();
}

// Sums the rows stored in the table, not the one being typed. On an empty table the sum is null
// and becomes 0, so the whole amount is still to be distributed.
void TArqPr::CalculaRestanteDistribuir()
{
    const ResultSet r =
        ArqDistr.connection()->query("select sum(valorprevisto) from " + TabelaDistribuicao());
    distribuido = r.rows.empty() ? 0 : r.rows[0][0].value_or("0").toDouble();
}

// Starts a row as a copy of the current entry, with what is still missing as its amount. The plan
// of accounts is not copied, so where it is mandatory the user has to fill it in before posting.
void TArqPr::ArqDistrAfterInsert(Dataset& ds)
{
    Dataset& e = RecPag;
    for (const char* nome : {"formapagamento", "custoprincipal", "empresa", "clienteconta", "conciliado",
                             "cliente", "documento"})
        Definir(ds, nome, Texto(e, nome));
    // Invalid dates are skipped, which leaves the row's own date untouched.
    for (const char* nome : {"datadocumento", "datavencimento", "datapagamento"})
        if (Data(e, nome).isValid())
            ds.fieldByName(nome).setAsDate(Data(e, nome));
    Definir(ds, "tipolancamento", "DISTRIBUIDO");
    Definir(ds, "tipo", tela_.tipo());
    // Uses the total of the last recount: with 100,00 to distribute and 60,00 already posted, the
    // new row proposes 40,00. When the entry has a payment date, the paid amount gets the same
    // value.
    ds.fieldByName("valorprevisto").setAsFloat(restante());
    if (Data(e, "datapagamento").isValid())
        ds.fieldByName("valorreal").setAsFloat(restante());
    statusDistribuir[1] = "Inclusão";
    statusDistribuir[3].clear();
    CalculaRestanteDistribuir();
}

// Kinds 1 and 3 follow the first setting, 2 and 4 the second. For other kinds, such as 5 and 6,
// the field is not mandatory.
bool TArqPr::DistribuicaoObriga(const char* chavePagar, const char* chaveReceber) const
{
    const QString tipo = tela_.tipo();
    if (tipo == "1" || tipo == "3")
        return Settings().flag(chavePagar);
    if (tipo == "2" || tipo == "4")
        return Settings().flag(chaveReceber);
    return false;
}

void TArqPr::ArqDistrBeforePost(Dataset& ds)
{
    // The focus target is set before Abort, which does not return. Each check below can thus rely
    // on the earlier ones having passed, and the user sees one refusal at a time.
    const auto recusarLinha = [this](const QString& texto, const QString& foco) {
        MostrarMensagem(texto, "Atenção", "ERRO", {.cor = Vermelho});
        focoDistribuir = foco;
        Abort();
    };
    focoDistribuir.clear();
    const QString tipo = tela_.tipo();
    const auto obrigatorio = [this](const char* chaveP, const char* chaveR) {
        return DistribuicaoObriga(chaveP, chaveR);
    };
    // The company may have come from the entry's copy without passing the typing handler, so it is
    // put in upper case again here.
    Definir(ds, "empresa", MaiusculasSql(Texto(ds, "empresa")));
    const double real = Valor(ds, "valorreal");
    const double previsto = Valor(ds, "valorprevisto");
    if (real == 0 && Data(ds, "datapagamento").isValid())
        recusarLinha(NomeUsuario + " Valor Realizado em Branco !!!", {});
    if (previsto == 0)
        recusarLinha(NomeUsuario + " Valor Previsto zerado !!!", {});
    if (previsto < 0)
        recusarLinha(NomeUsuario + " Valor Previsto não pode ser negativo !!!", {});
    if (Texto(ds, "custoprincipal").trimmed().isEmpty() &&
        obrigatorio("principalobrigap", "PrincipalObrigaR"))
        recusarLinha(NomeUsuario +
                         " Centro de Resultado em Branco você pode definir na Configuração se este campo "
                         "deve ser Obrigatório !!!",
                     "DistribuirPrincipal");
    if (Texto(ds, "custosecundario").trimmed().isEmpty() &&
        obrigatorio("secundarioobrigap", "SecundarioObrigaR"))
        recusarLinha(NomeUsuario +
                         " Plano de Contas em Branco você pode definir na Configuração se este campo deve "
                         "ser Obrigatório !!!",
                     "DistribuirSecundario");
    // A row with a paid amount moves to the paid kind of the screen: 1 becomes 3, 2 becomes 4 and
    // 5 becomes 6. It is derived from the screen's kind, not from the row's, so a row whose paid
    // amount returns to zero gets its open kind back at the next post.
    QString tipoLinha = tipo;
    if (real > 0)
        tipoLinha = tipo == "1" ? "3" : tipo == "2" ? "4" : tipo == "5" ? "6" : tipo;
    Definir(ds, "tipo", tipoLinha);
    if (Texto(ds, "documento").trimmed().isEmpty() &&
        obrigatorio("documentoobrigatoriop", "DocumentoObrigatorioR"))
        recusarLinha(NomeUsuario + ", Documento em Branco !!!", "documento");
    if (!Data(ds, "datadocumento").isValid() &&
        obrigatorio("datadocumentoobrigatoriop", "DataDocumentoObrigatorioR"))
        recusarLinha(NomeUsuario + ", Data do Documento em Branco !!!", "datadocumento");
    // The form is checked against the register only while its column is shown, since the user
    // could not correct a hidden one.
    if (formaDistribuicaoVisivel && !Existe(rede_, "formapag", "descricao", Texto(ds, "formapagamento")))
        recusarLinha(NomeUsuario + ", Forma de Pagamento não Cadastrada !!!", "formapagamento");
    CalculaRestanteDistribuir();
}

void TArqPr::ArqDistrAfterPost(Dataset&)
{
    CalculaRestanteDistribuir();
    statusDistribuir[1] = "Gravado";
    statusDistribuir[3].clear();
    // Both totals pass through their money text so that tiny floating-point remainders of the sum
    // do not count as an excess. The row is already posted here, so this only warns and undoes
    // nothing.
    if (TextoParaValor(TextoDinheiro(distribuido)) > TextoParaValor(TextoDinheiro(aDistribuir))) {
        MostrarMensagem("Valor distribuído maior que o a distribuir !!!", "Atenção", "OK", {.cor = Vermelho});
        focoDistribuir.clear();
    }
}

void TArqPr::ArqDistrAfterDelete(Dataset&)
{
    // The deleted amount becomes available again: removing a 40,00 row from a complete 100,00
    // leaves 40,00 for the next new row to propose.
    CalculaRestanteDistribuir();
}
