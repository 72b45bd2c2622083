/*
 * Checks that the workstation and its default company are usable, and rebuilds the company and
 * salesperson lists that lookups read. MontarEmpresasVisiveis reads the shared database through
 * db.Rede, fills the lists in memory and FiltroEmpresas, then replaces a work table through
 * db.Tmp. VerificarEmpresas looks the default company up in that same table, so the table has to
 * be filled before the check. Work table names end in CodigoMaquina, which keeps workstations
 * apart as long as their codes differ. Problems are shown first; the Exigir functions then abort,
 * while VerificarEmpresas returns a flag.
 */
#include "core/session/company_lists.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"

#include <QRandomGenerator>

QString& FiltroEmpresas = SessaoDoPrograma.sessao.FiltroEmpresas;

namespace {

// The user's name opens the sentence, so each text passed in starts with a comma.
void Avisar(const QString& titulo, const QString& texto)
{
    OpcoesMensagem o;
    o.cor = Vermelho;
    MostrarMensagem(NomeUsuario + texto, titulo, "OK", o);
}

} // namespace

// Machine code a0 gives tempempresava0 here and ventpa0 for the salespeople.
QString TabelaEmpresasVisiveis()
{
    return "tempempresav" + CodigoMaquina;
}
QString TabelaVendedoresTemporaria()
{
    return "ventp" + CodigoMaquina;
}

void ExigirNumeroCaixa()
{
    if (!CodigoMaquina.isEmpty())
        return;
    Avisar("Atenção", ", é obrigatório definir o número do caixa, vá em configuração "
                      " depois Frente de Caixa + Número do Caixa, é importante não repetir "
                      "essa informação em outro caixa pois esse conteúdo é local e a "
                      "repetição certamente causará problemas na unificação dos dados "
                      "no servidor.");
    Abort();
}

void ExigirEmpresaPadrao()
{
    if (EmpresaPadrao.isEmpty()) {
        Avisar("Configuração Incompleta",
               ", você não definiu na configuração qual o nome "
               "da empresa local padrão para assumir em todas as movimentações que serão "
               "realizadas no sistema para a esta máquina [" +
                   CodigoMaquina +
                   "]. Entre na configuração e defina para "
                   "solucionar o problema.");
        Abort();
    }
    // An empty company table passes here, whereas VerificarEmpresas reports it.
    if (TabelaVazia("empresa", "descricao"))
        return;
    // recno is read as proof that the row exists. A lookup gives nothing back when its first field
    // is empty, so a column that may be blank would not do here.
    if (BuscarCampo2("empresa", nullptr, "descricao", EmpresaPadrao, "recno").isEmpty()) {
        Avisar("Configuração Incompleta", ", a empresa [" + EmpresaPadrao +
                                              "] definida no arquivo de configuração não foi encontrada "
                                              "na tabela de empresas. Entre na configuração global para "
                                              "solucionar o problema.");
        Abort();
    }
}

// Stops at the first problem, so one call shows at most one message. The order matters: the table
// must have rows before the name is sought, and the row must exist before its active flag is read.
bool VerificarEmpresas()
{
    TQvDb& db = QvDbGlobal();
    Dataset empresas(&db.Rede);
    // A query that cannot be opened and a table without rows take the same path and give the same
    // message.
    if (!AbrirSql(empresas, &db.Rede, "select Recno,Descricao,Ativo from empresa") || empresas.isEmpty()) {
        Avisar("Configuração Incompleta",
               ", sua tabela de empresas está vazia, você precisa definir ao menos 1 empresa e configura-la "
               " como sendo empresa padrão. Verifique !!!");
        return true;
    }
    // A default company that is not set is no problem here; ExigirEmpresaPadrao is the one that
    // insists on it.
    if (EmpresaPadrao.isEmpty())
        return false;
    Dataset padrao(&db.Rede);
    if (!LocalizarRegistro(padrao, &db.Rede, "empresa", "descricao", EmpresaPadrao, "descricao,ativo")) {
        Avisar("Configuração Incorreta", ", a empresa [" + EmpresaPadrao +
                                             "] definida no arquivo de configuração "
                                             " não foi encontrada na tabela de empresas entre na "
                                             "configuração para resolver este problema.");
        return true;
    }
    // Only N stops the company: an empty or null flag passes, as it does in the select of active
    // companies.
    if (TextoCampo(padrao, "ativo") == "N") {
        Avisar("Configuração Incorreta", ", a empresa [" + EmpresaPadrao +
                                             "] definida no arquivo de configuração "
                                             " esta marcada como inativa e não pode ser utilizada ou você "
                                             "reativa a empresa na tabela de empresas ou define outra "
                                             " empresa na configuração.");
        return true;
    }
    // Reads the work table, not visiemp, so the answer is as fresh as the last run of
    // MontarEmpresasVisiveis.
    Dataset visivel(&db.Tmp);
    if (!LocalizarRegistro(visivel, &db.Tmp, TabelaEmpresasVisiveis(), "descricao", EmpresaPadrao,
                           "descricao")) {
        Avisar("Direito a empresa", ", a empresa [" + EmpresaPadrao +
                                        "] definida no arquivo de configuração "
                                        " não foi encontrada na relação de empresas que você tem acesso "
                                        "verifique com o seu Administrador do sistema !!!");
        return true;
    }
    return false;
}

// Both lists are emptied and built again on each call. A Revenda login skips the search: it sees
// the single company Revenda, and EmpresaGrupo stays empty.
void MontarEmpresasVisiveis()
{
    TEstadoVariaveis& v = EstadoVariaveis();
    TQvDb& db = QvDbGlobal();
    v.EmpresaVisivel.clear();
    v.EmpresaGrupo.clear();
    const QString tabela = TabelaEmpresasVisiveis();
    QStringList linhas;
    // Keeps the list in memory and the rows of the later insert in step: an accepted company goes
    // into both, quoted for the VALUES list.
    const auto inserir = [&](const QString& id, const QString& descricao) {
        v.EmpresaVisivel << descricao;
        linhas << "(" + ColocarAspas(id) + "," + ColocarAspas(descricao) + ")";
    };

    if (TipoUsuarioAtual != "Revenda") {
        Dataset ativas(&db.Rede);
        // The null test is needed because in SQL a null compared with <> is not true: companies
        // whose flag was never filled in would drop out.
        if (AbrirSql(ativas, &db.Rede,
                     "select descricao from empresa where ativo<>" + ColocarAspas("N") +
                         " or ativo is null order by descricao"))
            for (ativas.first(); !ativas.eof(); ativas.next())
                v.EmpresaGrupo << TextoCampo(ativas, "descricao");

        QStringList candidatas;
        Dataset visiemp(&db.Rede);
        if (AbrirSql(visiemp, &db.Rede,
                     "select descricao from visiemp where apelido=" + ColocarAspas(NomeUsuario)))
            for (visiemp.first(); !visiemp.eof(); visiemp.next())
                candidatas << TextoCampo(visiemp, "descricao");
        // A user without rows of their own sees every active company.
        if (candidatas.isEmpty())
            candidatas = v.EmpresaGrupo;

        // Read by a query of its own: a lookup gives nothing back when its first field (ativo) is empty.
        for (const QString& descricao : candidatas) {
            // A name from visiemp may belong to a company that was since deactivated or removed,
            // so its row is read again here; without one the name is passed over.
            Dataset empresa;
            if (!LocalizarRegistro(empresa, &db.Rede, "empresa", "descricao", descricao, "ativo,id_empresa"))
                continue;
            const QString ativo = TextoCampo(empresa, "ativo");
            if (ativo.isEmpty() || ativo == "S")
                inserir(TextoCampo(empresa, "id_empresa"), descricao);
        }
    } else {
        // The id is taken from slot 1 of RetornoBuscarCampo2, and must be read before another
        // lookup refills that list. value(1) gives an empty string when the slot does not exist.
        BuscarCampo2("empresa", nullptr, "descricao", "Revenda", "id_empresa");
        inserir(RetornoBuscarCampo2.value(1), "Revenda");
    }

    QStringList partes;
    for (const QString& descricao : v.EmpresaVisivel)
        partes << "Empresa=" + ColocarAspas(descricao);
    // Companies A and B give (Empresa='A' or Empresa='B'). The brackets let the text be joined to
    // other conditions with and; without companies it is empty, which a caller has to test before
    // joining it.
    FiltroEmpresas = partes.isEmpty() ? QString() : "(" + partes.join(" or ") + ")";

    // The work table is replaced as a whole, once the companies are read: a refill cut short
    // never leaves this machine with part of the user's companies. A missing table is made first.
    if (!ExisteArquivoMySql(&db.Tmp, "select recno from " + tabela))
        LimparTabela(tabela, "tmp");
    // The lists and FiltroEmpresas are already new at this point, and stay so even when the work
    // table cannot be refilled.
    if (!VerificarConexaoSql(&db.Tmp, "MontarEmpresasVisiveis").isEmpty())
        return;
    try {
        RunInTransaction(db.Tmp, [&] {
            db.Tmp.execute("delete from " + tabela);
            // VALUES needs at least one row, so without companies the insert is left out and the
            // table ends up empty.
            if (!linhas.isEmpty())
                db.Tmp.execute("insert into " + tabela + " (id_empresa,descricao) VALUES " +
                               linhas.join(','));
        });
    } catch (const SqlError& e) {
        MostrarMensagem("(ExecutaSql) " + e.message(), "Atenção", "OK", {.cor = Vermelho, .tempo = 10});
    }
}

// extra goes at the very end of both selects, after a where condition, so it must be SQL that can
// follow one and must name only columns both tables have.
void MontarTabelaVendedores(const QString& extra)
{
    TQvDb& db = QvDbGlobal();
    const QString tabela = TabelaVendedoresTemporaria();
    // The id column has a different name in each table, so it travels with its select.
    const struct
    {
        const char* sql;
        const char* id;
    } fontes[] = {
        {"select id_revenda,nome from revenda where (demissao is null or demissao=0) and id_revenda>0 ",
         "id_revenda"},
        {"select id_vendedor,nome from vendedor where (demissao is null or demissao=0) and id_vendedor>0 ",
         "id_vendedor"},
    };
    QStringList linhas;
    for (const auto& fonte : fontes) {
        Dataset ds(&db.Rede);
        if (!AbrirSql(ds, &db.Rede, QString::fromUtf8(fonte.sql) + extra))
            continue;
        for (ds.first(); !ds.eof(); ds.next()) {
            const QString nome = TextoCampo(ds, "nome");
            if (!nome.isEmpty())
                linhas << "(" + ColocarAspas(TextoCampo(ds, fonte.id)) + "," +
                              ColocarAspas(PrimeiraMaiuscula(nome)) + ")";
        }
    }
    // The list is replaced as a whole: a lookup never reads it half refilled.
    if (!VerificarConexaoSql(&db.Tmp, "MontarTabelaVendedores").isEmpty())
        return;
    try {
        RunInTransaction(db.Tmp, [&] {
            db.Tmp.execute("delete from " + tabela);
            if (!linhas.isEmpty())
                db.Tmp.execute("insert into " + tabela + " (id,nome) VALUES " + linhas.join(','));
        });
    } catch (const SqlError& e) {
        MostrarMensagem("(ExecutaSql) " + e.message(), "Atenção", "OK", {.cor = Vermelho, .tempo = 10});
    }
}

QString NomeTabelaTemporaria()
{
    // User id 12 and a draw of 345 give tmp12g0000345. bounded leaves its upper limit out, so
    // draws run from 0 to 9999998, and the zeros on the left bring each to seven digits.
    const QString nome = "tmp" + IdUsuario + "g" +
                         QString::number(QRandomGenerator::global()->bounded(9999999)).rightJustified(7, '0');
    ExecutaSql("drop table if exists " + nome, &QvDbGlobal().Rede);
    return nome;
}
