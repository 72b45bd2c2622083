/*
 * Applies the company rules directly on the shared connection, without any window.
 * VerificarEmpresa corrects the row in memory and stops at the first refusal. A rename is first
 * built as a list of steps from TabelasEmpresa and then executed, because other tables refer to a
 * company by its description and not by a key; the deletion check searches by that same text. The
 * logo functions write to the row at once, outside the save, and the workstation's default company
 * lives in a local database that is updated separately.
 */
#include "registries/companies/empresa_regras.h"
#include "fiscal/dfe/issuing/certificado_empresa.h"
#include "registries/cadastro_regras.h"

#include "fiscal/dfe/issuing/baixar_ibptax.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_numbers.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>

namespace {

// Asks the shared database whether the table has the column. Callers pass another column when the
// table names its company elsewhere or when their query reads a different one.
bool TemEmpresa(const QString& tabela, const QString& coluna = "empresa")
{
    return ExisteFieldMySql(&QvDbGlobal().Rede, tabela, coluna);
}

} // namespace

std::optional<RecusaEmpresa> VerificarEmpresa(Dataset& e)
{
    if (Field& cnpj = e.fieldByName("cnpj");
        !cnpj.isNull() && !cnpj.asString().contains(QRegularExpression("\\d")))
        cnpj.clear();
    // The trimmed text is written back before the checks, so the duplicate search and the later
    // rename work with the same name that is stored.
    const QString descricao = TextoAparado(e, "descricao");
    if (descricao != e.fieldByName("descricao").asString())
        e.fieldByName("descricao").setAsString(descricao);
    if (descricao.isEmpty())
        return RecusaEmpresa{", descricao não pode ficar em branco !!!", "descricao", "OK", {}};
    if (descricao.contains('\''))
        return RecusaEmpresa{", não é permitido Apóstrofo no Nome da Empresa !!!", "descricao", "OK", {}};
    // Blank is accepted; a lower-case "s" is refused, since the comparison is exact.
    const QString ativo = TextoAparado(e, "ativo");
    if (!ativo.isEmpty() && ativo != "S" && ativo != "N")
        return RecusaEmpresa{" ativo só pode ser (S=Sim ou N=Não) !!!", "ativo", "OK", {}};
    // Any other row: where two companies share the name already, finding the own one first is no
    // pass (every table names its company by it).
    QString outra = "select recno from empresa where descricao=" + ColocarAspas(descricao);
    // A row being edited must not collide with itself; a new row has no recno yet and is compared
    // with the whole table.
    if (!TextoAparado(e, "recno").isEmpty())
        outra += " and recno<>" + ColocarAspas(TextoAparado(e, "recno"));
    if (!PrimeiroCampoSql(outra + " limit 1", &QvDbGlobal().Rede).isEmpty())
        return RecusaEmpresa{", nome de Empresa já existe !!!", "descricao", "OK", {}};
    const QString sigla = TextoAparado(e, "siglaestado");
    const QString pagina = "Complemento nota movimento";
    if (sigla.isEmpty())
        return RecusaEmpresa{", sigla do estado da empresa não pode ficar em branco !!!", "siglaestado",
                             "ERRO", pagina};
    Dataset estado;
    if (!LocalizarRegistro(estado, &QvDbGlobal().Rede, "estado", "codigo", sigla, "descricao"))
        return RecusaEmpresa{
            ", a Sigla [" + sigla +
                "] não foi encontrada na [Tabela de estado], acesse essa tabela e inclua, basta "
                "clicar no titulo !!!",
            "siglaestado", "ERRO", pagina};
    if (estado.fieldByName("descricao").asString().trimmed().isEmpty())
        return RecusaEmpresa{
            ", a descrição do estado na [Tabela de estado] está em branco, acesse essa tabela e "
            "coloque a descriçao, basta clicar no titulo !!!",
            "siglaestado", "ERRO", pagina};
    // Done last, so a row refused by a check above does not draw a number.
    if (e.fieldByName("id_empresa").asInteger() == 0)
        e.fieldByName("id_empresa").setAsInteger(ProximoNumeroLivre("empresa", "rede", "id_empresa", 0));
    return std::nullopt;
}

void BaixarTabelasIbptEmpresa(const QString& sigla)
{
    // The state's own file decides for both downloads: once it exists, nothing is fetched, not
    // even for the other states. Without it, the company's state is fetched first.
    if (sigla.trimmed().isEmpty() || QFile::exists(ArquivoTabelaIBPTax(sigla)))
        return;
    BaixarTabelaIBPTax(sigla);
    BaixarTabelaIBPTax({});
}

QString SenhaAcessoEmpresa(const QString& empresa, const QString& coluna)
{
    // Any other column name gets an empty text without a query, so this function cannot be used to
    // read the rest of the row.
    if (coluna != "farmaciasenha" && coluna != "ifood_pass")
        return {};
    return AbrirSenhaCertificado(BuscarCampo("empresa", &QvDbGlobal().Rede, "descricao", empresa, coluna));
}

const QStringList& TabelasEmpresa()
{
    // The position here is the step number the user sees and the length is the total: "os" is
    // 01/56 and "maquinarede" 56/56. Adding or moving a table changes those notices.
    static const QStringList tabelas = {
        "os",       "vendedor",       "recpag",    "hstconta",    "cliente",      "fornec",
        "estoque",  "venda",          "vendadet",  "movihst",     "dethst",       "osdet",
        "oshst",    "osdethst",       "caixa",     "serie",       "seriecp",      "visiemp",
        "producao", "produtos",       "matprima",  "processo",    "prodhst",      "prodthst",
        "matphst",  "prochst",        "clipot",    "kitprima",    "rateio",       "vendedorcom",
        "mesas",    "clicont",        "atendcli",  "concluid",    "dentista",     "segunda",
        "terca",    "quarta",         "quinta",    "sexta",       "sabado",       "domingo",
        "radiog",   "radiogdt",       "radioghst", "radiogdthst", "espera",       "danfe",
        "sint60a",  "grademovimento", "kit",       "formapag",    "estoquepreco", "tributo",
        "usuario",  "maquinarede"};
    return tabelas;
}

std::vector<PassoRenomeacao> PassosRenomearEmpresa(const QString& antigo, const QString& novo)
{
    // These tables can hold a second company name, in "EmpresaBaixa". It gets its own update
    // because the two columns of a row may name different companies.
    static const QStringList comBaixa = {"vendadet", "dethst",   "osdet",   "osdethst",
                                         "estoque",  "kitprima", "matprima"};
    const QString n = ColocarAspas(novo), a = ColocarAspas(antigo.trimmed());
    // An empty old name means a company that has just been created, which changes the condition of
    // the updates below from "rows of the old name" to "rows with no company".
    const bool nova = antigo.trimmed().isEmpty();
    const QStringList& tabelas = TabelasEmpresa();
    std::vector<PassoRenomeacao> passos;
    for (qsizetype i = 0; i < tabelas.size(); ++i) {
        const QString& t = tabelas.at(i);
        // Each table is a step of the count the user watches, whether or not it has rows.
        PassoRenomeacao passo{"Não Interrompa - " + QString::number(i + 1).rightJustified(2, '0') + "/" +
                                  QString::number(tabelas.size()),
                              {}};
        // In "visiemp" the company's name is in "Descricao"; the other tables of the list use
        // "Empresa".
        const QString coluna = t == "visiemp" ? "Descricao" : "Empresa";
        // A table the installation never structured (a module it does not run) names nothing.
        if (TemEmpresa(t, coluna)) {
            if (nova) {
                // For a new company these two tables keep their step in the count but carry no
                // statement, so nothing in them is handed to it. "EmpresaBaixa" is not filled in
                // this case either.
                if (t != "visiemp" && t != "formapag")
                    passo.sql << "update " + t + " set empresa=" + n +
                                     " where empresa is null or empresa=" + ColocarAspas("");
            } else {
                passo.sql << "update " + t + " set " + coluna + "=" + n + " where " + coluna + "=" + a;
                if (comBaixa.contains(t) && TemEmpresa(t, "empresabaixa"))
                    passo.sql << "update " + t + " set EmpresaBaixa=" + n + " where EmpresaBaixa=" + a;
            }
        }
        passos.push_back(std::move(passo));
    }
    return passos;
}

void RenomearEmpresa(const QString& antigo, const QString& novo)
{
    // A blank new name would erase the company from the rows that carry the old one. A blank old
    // name is let through, as it stands for a new company.
    if (novo.trimmed().isEmpty() || antigo == novo)
        return;
    ExecutarRenomeacao(PassosRenomearEmpresa(antigo, novo));
}

void RenomearEmpresaLocal(const QString& antigo, const QString& novo)
{
    // The settings table is specific to the workstation: its name ends in the machine code. The
    // conditions below leave it alone when its default is some other company.
    const QString tabela = "configgrl" + CodigoMaquina;
    if (antigo.trimmed().isEmpty())
        ExecutaSqlLocal("update " + tabela + " set empresalocal=" + ColocarAspas(novo) +
                        " where empresalocal is null or empresalocal=" + ColocarAspas(""));
    else
        ExecutaSqlLocal("update " + tabela + " set empresalocal=" + ColocarAspas(novo) +
                        " where empresalocal=" + ColocarAspas(antigo));
}

QString VerificarExclusaoEmpresa(const QString& descricao)
{
    // The order decides which reason the user reads, since the first table with a match ends the
    // search. A company used in both "cliente" and "venda" is reported as used by customers.
    const struct
    {
        const char* tabela;
        const char* mensagem;
    } referencias[] = {
        {"vendedor", ", Impossível Excluir, Empresa utilizada na Tabela de Vendedor / Funcionário !!!"},
        {"recpag", ", Impossível Excluir, Empresa utilizada no Arquivo de Contas a "
                   "Pagar/Pagas/Receber/Recebidas/Fundos Perdidos/Comissão a Pagar/Comissões Pagas !!!"},
        {"cliente", ", Impossível Excluir, Empresa utilizada no Arquivo de Clientes !!!"},
        {"fornec", ", Impossível Excluir, Empresa utilizada no Arquivo de Fornecedores !!!"},
        {"estoque", ", Impossível Excluir, Empresa utilizada no Arquivo de Estoque !!!"},
        {"venda", ", Impossível Excluir, Empresa utilizada no Arquivo de Movimentação de Estoque !!!"},
        {"os", ", Impossível Excluir, Empresa utilizada no Arquivo de Movimentação de Estoque Ordem de "
               "Serviço/Orçamento !!!"},
        {"caixa", ", Impossível Excluir, Empresa utilizada no Movimento de Caixa !!!"},
    };
    // The table being looked at is told while its lookup runs.
    AlertaAberto aviso({});
    for (const auto& r : referencias) {
        // The lookup below returns "recno", so a table that is absent or lacks that column is
        // skipped instead of making the query fail.
        if (!TemEmpresa(r.tabela, "recno"))
            continue;
        MostrarAlerta(QString("Analisando ") + r.tabela, 0);
        // One matching row is enough; its recno matters only as proof that the row exists.
        if (!BuscarCampo(r.tabela, &QvDbGlobal().Rede, "empresa", descricao, "recno").isEmpty())
            return QString::fromUtf8(r.mensagem);
    }
    return {};
}

QString GravarLogoEmpresa(const QString& recno, const QString& descricao, const QImage& logo)
{
    if (logo.isNull())
        return ", não foi possível ler a imagem !!!";
    // The limits themselves are accepted: 300 x 150 passes, 301 x 150 does not. The image is
    // refused, not scaled down.
    if (logo.width() > 300 || logo.height() > 150)
        return ", a imagem deve ter no máximo 300 pixels de largura e 150 de altura !!!";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    // The image is encoded as PNG in memory and sent as a hexadecimal literal: bytes 89 50 become
    // x'8950'. Binary content therefore needs no quoting or escaping inside the statement.
    QvDbGlobal().Rede.execute("update empresa set logomarca=x'" + QString::fromLatin1(bytes.toHex()) +
                              "' where recno=" + ColocarAspas(recno));
    // The description names the file: a separator in it must not lead elsewhere.
    QString nome = descricao;
    // A company called "A/B" gets the file "LogoNFdA_B.bmp". The file is a BMP, while the row
    // holds the PNG.
    nome.replace('/', '_').replace('\\', '_');
    logo.save(UnidadeSistema + PastaSistema + "/LogoNFd" + nome + ".bmp", "BMP");
    return {};
}
