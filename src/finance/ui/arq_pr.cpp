/*
 * Loads the defaults for new entries and wires the screen's three datasets to the module's rules.
 * The constructor attaches the event handlers, and each opening of the list runs ligarCampos,
 * which gives its stored fields a typing handler. A typed value then meets the read-only check,
 * the change guard of the watched fields and the field's own handler, in that order. Refusals that
 * must stop the action go through recusar, which does not return. The regrasAtivas flag is read
 * when an event fires, so switching it off suspends the post, edit and change rules without
 * rewiring.
 */
#include "finance/ui/arq_pr.h"

#include "finance/campos_lancamento.h"
#include "finance/tela_contas.h"
#include "finance/tipos_conta.h"

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/db/record_utilities.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

namespace {

// Reads a column of the first row by name, ignoring case. A column that does not exist, a result
// without rows and a null value all give an empty string, so callers cannot tell these cases
// apart.
QString TextoDaLinha(const ResultSet& r, const char* coluna)
{
    for (size_t i = 0; i < r.columns.size(); ++i)
        if (r.columns[i].name.compare(QLatin1String(coluna), Qt::CaseInsensitive) == 0)
            return r.rows.empty() ? QString() : r.rows[0][i].value_or(QString()).trimmed();
    return {};
}

// The fields whose typed values pass the change guard.
const QStringList CamposVigiados = {"empresa",        "cliente",         "documento",      "datadocumento",
                                    "datavencimento", "valorprevisto",   "datapagamento",  "valorreal",
                                    "conciliado",     "custosecundario", "custoprincipal", "formapagamento",
                                    "clienteconta",   "tipolancamento",  "numerodocumento"};

} // namespace

PadroesLancamento PadroesLancamento::Ler()
{
    // The member initializer already sets lancamento to "NORMAL" in the three families, so the
    // early return on a failed query still hands out usable posting types.
    PadroesLancamento p;
    ResultSet r;
    try {
        r = ConexaoRede()->query("select * from configpramvex limit 0,1");
    } catch (const SqlError&) {
        return p; // no settings row: the empty defaults
    }
    // The suffix completes the column name: with "P" the result centre comes from
    // CustoPrincipalDefaultP, with "R" from CustoPrincipalDefaultR.
    const auto familia = [&r](Familia& f, const char* sufixo) {
        const QString s = QString::fromLatin1(sufixo);
        f.principal = TextoDaLinha(r, ("CustoPrincipalDefault" + s).toLatin1());
        f.secundario = TextoDaLinha(r, ("CustoSecundarioDefault" + s).toLatin1());
        f.forma = TextoDaLinha(r, ("FormaPagamentoDefault" + s).toLatin1());
        f.conta = TextoDaLinha(r, ("ContaClienteDefault" + s).toLatin1());
        f.historico = TextoDaLinha(r, ("HistoricoDefault" + s).toLatin1());
        f.cliente = TextoDaLinha(r, ("ClienteDefault" + s).toLatin1());
        f.lancamento = TextoDaLinha(r, ("LancamentoDefault" + s).toLatin1());
    };
    familia(p.pagar, "P");
    familia(p.receber, "R");
    // The commission columns do not follow the suffix pattern, so they are read one by one. No
    // counterparty is read here, and comissao.cliente stays empty.
    p.comissao.principal = TextoDaLinha(r, "ComissaoPrincipal");
    p.comissao.secundario = TextoDaLinha(r, "ComissaoSecundario");
    p.comissao.forma = TextoDaLinha(r, "ComissaoForma");
    p.comissao.conta = TextoDaLinha(r, "ComissaoConta");
    p.comissao.lancamento = TextoDaLinha(r, "ComissaoLancamento");
    p.comissao.historico = TextoDaLinha(r, "HistoricoDefaultC");
    // The reads above overwrite the initial "NORMAL" with whatever the column holds, an empty
    // string included, so the default has to be put back after them.
    for (Familia* f : {&p.pagar, &p.receber, &p.comissao})
        if (f->lancamento.isEmpty())
            f->lancamento = "NORMAL";
    return p;
}

// The datasets are declared before rede_ and therefore constructed before it. Their initializers
// must work from the rede parameter, because rede_ has no value yet at that point.
TArqPr::TArqPr(TelaContas& tela, Connection* rede)
    : RecPag(rede ? rede : ConexaoRede(), "RecPag"), RecPagTp(rede ? rede : ConexaoRede(), "RecPagTp"),
      ArqDistr(&QvDbGlobal().Tmp, "ArqDistr"), tela_(tela), rede_(rede ? rede : ConexaoRede())
{
    RecPag.setSql("select * from recpag");
    RecPag.updateTable = "recpag";
    // The invoice number is read-only until the screen's kind lets the user's right change it.
    somenteLeitura_ << QStringLiteral("nf");
    // The rules write every change themselves, in one unit of work: the list never writes.
    RecPag.readOnly = true;
    RecPag.addCalculatedField("DiasAtraso", FieldType::Integer);
    RecPag.addCalculatedField("Corrigido", FieldType::Float);
    // The flag is tested inside the handler, not when it is attached, so the screen can suspend
    // the rules around its own operations and restore them afterwards.
    RecPag.beforePost = [this](Dataset& ds) {
        if (regrasAtivas)
            RecPagBeforePost(ds);
    };
    RecPag.afterPost = [this](Dataset& ds) {
        if (regrasAtivas)
            RecPagAfterPost(ds);
    };
    RecPag.beforeEdit = [this](Dataset& ds) {
        if (regrasAtivas)
            RecPagBeforeEdit(ds);
    };
    // Every cancel of a pending row, the screen's or the grid's or a rule's, clears the action's
    // text and lets the next post start under a key of its own.
    RecPag.afterCancel = [this](Dataset&) { RecPagAfterCancel(); };
    // Unlike post and edit, the delete, insert, scroll and calculation handlers do not look at
    // regrasAtivas and run even while the rules are suspended.
    RecPag.beforeDelete = [this](Dataset& ds) { RecPagBeforeDelete(ds); };
    RecPag.afterDelete = [this](Dataset& ds) { RecPagAfterDelete(ds); };
    RecPag.onNewRecord = [this](Dataset& ds) { RecPagAfterInsert(ds); };
    RecPag.afterScroll = [this](Dataset& ds) { RecPagAfterScroll(ds); };
    RecPag.onCalcFields = [this](Dataset& ds) { RecPagCalcFields(ds); };
    // The typing handlers are attached again at each opening, and before aposAbrir, so the
    // screen's callback finds the fields already wired.
    RecPag.afterOpen = [this](Dataset&) {
        ligarCampos();
        if (aposAbrir)
            aposAbrir();
    };

    RecPagTp.setSql("select * from recpagtp");
    RecPagTp.readOnly = true;
    RecPagTp.addCalculatedField("corrigido", FieldType::Float);
    RecPagTp.addCalculatedField("diasatraso", FieldType::Integer);
    RecPagTp.onCalcFields = [this](Dataset& ds) { RecPagTpCalcFields(ds); };

    ArqDistr.afterPost = [this](Dataset& ds) { ArqDistrAfterPost(ds); };
    ArqDistr.beforePost = [this](Dataset& ds) { ArqDistrBeforePost(ds); };
    ArqDistr.onNewRecord = [this](Dataset& ds) { ArqDistrAfterInsert(ds); };
    ArqDistr.afterDelete = [this](Dataset& ds) { ArqDistrAfterDelete(ds); };
    ArqDistr.beforeEdit = [this](Dataset&) { statusDistribuir[1].clear(); };

    refreshAutomatico = ConfigLocalAtiva("financeirorefreshautomatico");
}

TArqPr::~TArqPr() = default;

QDate TArqPr::hoje() const
{
    return hojeFixo.isValid() ? hojeFixo : DataHoje();
}

// The message comes first, then the focus moves to the field at fault, and Abort ends the action
// last. Nothing after a call to this method runs, so callers need no return of their own.
void TArqPr::recusar(const QString& texto, const QString& alvo, const QString& titulo, const QString& tipo)
{
    MostrarMensagem(NomeUsuario + texto, titulo, tipo, {.cor = Vermelho});
    tela_.focar(alvo);
    Abort();
}

// Only shows the notice. It does not abort as recusar does, so the caller has to stop the change
// itself.
void TArqPr::CustodiaOnly()
{
    MostrarMensagem(NomeUsuario + ", os Resigtros de Custódia só podem ser alterados na Origem dos Dados !!!",
                    "Atenção", "OK", {.cor = Vermelho});
}

bool TArqPr::perguntar(const QString& texto, const QString& titulo)
{
    // Only the answer "SIM" counts as consent; whatever else the dialog returns is taken as a no.
    return MostrarMensagem(NomeUsuario + texto, titulo, "?", {.cor = Amarelo}) == "SIM";
}

// Names are kept in lower case, and the old entry is removed before a new one is added. Repeated
// calls thus leave at most one entry, and a single call with false lifts the refusal.
void TArqPr::SomenteLeitura(const QString& campo, bool somenteLeitura)
{
    const QString nome = campo.toLower();
    somenteLeitura_.removeAll(nome);
    if (somenteLeitura)
        somenteLeitura_ << nome;
}

bool TArqPr::campoSomenteLeitura(const QString& campo) const
{
    const QString nome = campo.toLower();
    // The record number is refused whatever the list says, so SomenteLeitura cannot open it for
    // typing.
    return nome == "recno" || somenteLeitura_.contains(nome);
}

void TArqPr::ligarCampos()
{
    for (int i = 0; i < RecPag.fieldCount(); ++i) {
        Field& f = RecPag.field(i);
        // Calculated fields are filled by the calculation handler and take no typing, so they get
        // no handler.
        if (f.calculated())
            continue;
        const QString nome = f.name().toLower();
        // The entry dates show in the date format the shop chose; typing takes either form.
        if (f.type() == FieldType::Date)
            ExibirDataNoFormatoDaLoja(f);
        // Stays empty for fields without a rule of their own; their text is then stored as typed.
        std::function<void(Field&, const QString&)> proprio;
        if (nome == "empresa")
            proprio = [](Field& c, const QString& t) { c.setAsString(MaiusculasSql(t)); };
        else if (nome == "datadocumento" || nome == "datavencimento")
            proprio = [this](Field& c, const QString& t) { DataValida(c, t); };
        else if (nome == "datapagamento")
            proprio = [this](Field& c, const QString& t) { DataPagamentoSetText(c, t); };
        else if (nome == "valorprevisto")
            proprio = [this](Field& c, const QString& t) { ValorPrevistoSetText(c, t); };
        else if (nome == "valorreal")
            proprio = [this](Field& c, const QString& t) { ValorRealSetText(c, t); };
        else if (nome == "documento")
            proprio = [this](Field& c, const QString& t) { DocumentoSetText(c, t); };
        else if (nome == "numerodocumento")
            proprio = [this](Field& c, const QString& t) { NumeroDocumentoSetText(c, t); };
        else if (nome == "loteconta")
            proprio = [this](Field& c, const QString& t) {
                // The batch is stored in the current entry before the offer to change the filtered
                // ones. If the user declines, the entry still keeps the typed batch.
                c.setAsString(t);
                RecPagLotecontaChange(t);
            };
        const bool vigiado = CamposVigiados.contains(nome);
        // The name and the chosen handler are captured by value because they outlive this loop.
        // The read-only state is looked up at each typing, so a later SomenteLeitura call takes
        // effect without reopening the list.
        f.onSetText = [this, nome, vigiado, proprio](Field& c, const QString& texto) {
            if (campoSomenteLeitura(nome)) {
                MostrarMensagem(NomeUsuario + " os Campos em Cinza não podem ser Alterados !!!", "Atenção",
                                "OK", {.cor = Vermelho});
                // The customer of a kind that does not let it change takes the edit back with it.
                if (nome == "cliente") {
                    tela_.cancelarEdicao();
                    Abort();
                }
                // For the other fields the typed text is dropped and the edit stays open with the
                // old value.
                return;
            }
            // Runs before the value is stored, while the field still holds the old value next to
            // the typed one.
            if (vigiado && regrasAtivas)
                NaoPodeAlterar(c, texto);
            if (proprio)
                proprio(c, texto);
            else
                c.setAsString(texto);
        };
    }
}

// Looks up the linked entry by the shared documentoauxiliar and the kind that TipoAssociado pairs
// with the given one. A missing pair or a null value counts as not reconciled; a failed query is
// not caught here.
bool TArqPr::conciliadoAssociado(const QString& auxiliar, const QString& tipo)
{
    const ResultSet r =
        rede_->query("select conciliado from recpag where documentoauxiliar=" + ColocarAspas(auxiliar) +
                     " and tipo=" + ColocarAspas(TipoAssociado(tipo)) + " limit 1");
    return !r.rows.empty() && r.rows[0][0].value_or(QString()).trimmed() == "SIM";
}
