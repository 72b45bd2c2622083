// The salesperson of this machine's counter or cash desk.
#include "core/business/vendedor_padrao.h"

#include "core/business/ganchos_negocio.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/config/settings_files.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/customer_helpers.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/sessao.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

QString& VendedorAtual = SessaoDoPrograma.sessao.VendedorAtual;
QString& ClienteAtual = SessaoDoPrograma.sessao.ClienteAtual;

namespace {

Connection& ConexaoMaquina()
{
    TQvDb& db = QvDbGlobal();
    return ConexaoLocalOuRede(db.Local, db.Rede);
}

// There is no where clause, so the name goes on every row of the checkout table; a table without
// rows stores nothing.
void GravarVendedor(const QString& nome)
{
    ExecutaSqlLocal("update " + NomeTabelaCfBalcao + " set vendedor=" + ColocarAspas(nome));
}

// The first row of one of this machine's tables.
QString PrimeiraLinha(const QString& tabela, const QString& campos, const QString& campo)
{
    // A query that fails answers empty, just like a blank column, so Iniciar goes on to its next
    // source.
    Connection& c = ConexaoMaquina();
    Dataset q(&c);
    if (!AbrirSql(q, &c, "select " + campos + " from " + tabela + " limit 0,1"))
        return {};
    return TextoCampo(q, campo);
}

// Each source is tried only while the name is still empty. The fixed salesperson is only read,
// while a name from the two fallbacks is also stored in the checkout table.
void Iniciar(const QString& coluna)
{
    VendedorAtual = PrimeiraLinha(NomeTabelaConfigGrl, coluna, coluna);
    if (VendedorAtual.isEmpty() && ConfigLocalAtiva("CaixaOperadorVendedor")) {
        VendedorAtual = NomeCompletoUsuario;
        GravarVendedor(VendedorAtual);
    }
    if (VendedorAtual.isEmpty() && ConfigAtiva("caixausarvendedorcliente")) {
        // Looks the customer up by ClienteAtual, which must already be set; the result is stored
        // even when it is empty.
        VendedorAtual = BuscarCampo2("cliente", &QvDbGlobal().Rede, "fantasia", ClienteAtual, "vendedor");
        GravarVendedor(VendedorAtual);
    }
}

// Does not return normally: each path ends in Abort(), so nothing the caller places after it runs.
void Escolher(const ControlRef& edit)
{
    if (ConfigAtiva("caixabalcaovendedorclientefixo") && !VendedorAtual.isEmpty()) {
        OpcoesMensagem o;
        o.cor = Vermelho;
        o.foco = edit;
        MostrarMensagem(NomeUsuario + ", não é possível alterar o vendedor, " +
                            "definido em configuração !!!",
                        "Atenção", "ERRO", o);
        // Leaves before the lookup opens; the fixed name stays. With no salesperson set yet, the
        // option does not refuse the choice.
        Abort();
    }
    const QString titulo =
        "Definição do " + Settings().text("titulovendedor") + " atual [" + VendedorAtual + " ]";
    // The parentheses keep each "or" inside its own test: not dismissed, of type 'vendedor' or
    // without a type, and in the default company.
    const QString condicao = " where (Demissao=" + QString("''") + " or Demissao is null) and " +
                             "(tipo=" + "'vendedor'" + " or tipo=" + "''" + " or tipo is null) and " +
                             "Empresa=" + ColocarAspas(EmpresaPadrao);
    const QString escolhido = GanchosNegocio::atual().EscolherVendedor(titulo, condicao, edit);
    // Leaving the lookup without a choice keeps the present salesperson, both in the session and
    // in the table.
    if (!escolhido.isEmpty()) {
        VendedorAtual = escolhido;
        GravarVendedor(VendedorAtual);
    }
    Abort();
}

} // namespace

void DefinirVendedorPadrao(const QString& posto, const QString& acao, const ControlRef& edit)
{
    const bool balcao = posto == "Balcão";
    const bool caixa = posto == "Caixa";
    if (acao == "Start" && (balcao || caixa)) {
        Iniciar(balcao ? "balcaovendedor" : "caixavendedor");
    } else if (caixa && acao == "Limpar") {
        // Clears the stored name too, otherwise a later "Desligado" would bring it back.
        GravarVendedor({});
        VendedorAtual.clear();
    } else if (caixa && acao == "Desligado") {
        Connection& c = ConexaoMaquina();
        Dataset q(&c);
        // When the query fails, the three session values stay as they were.
        if (AbrirSql(q, &c,
                     "select vendedor,cliente,tipopreco,FormaPagamento from " + NomeTabelaCfBalcao +
                         " limit 0,1")) {
            VendedorAtual = TextoCampo(q, "vendedor");
            ClienteAtual = TextoCampo(q, "cliente");
            FormaPagamentoAtual = TextoCampo(q, "FormaPagamento");
        }
    } else if (caixa && acao == "F3") {
        Escolher(edit);
    }
}
