/*
 * Holds two fixed tables about configuration fields, one of existence rules and one of lookup
 * windows, plus small checks on typed values. A field's table and column lead through
 * RegraExistenciaDoCampo to a parsed rule, which ValorExiste turns into a query; ConsultaDoCampo
 * finds the lookup window by the same pair of names. The Recusa functions answer an empty string
 * for an accepted value and otherwise a message that begins with a comma. The two tables are
 * separate, so a field may stand in one and not in the other.
 */
#include "admin/consultas_configuracao.h"

#include "admin/areas_configuracao.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Ties one setting to its rule text. The text is parsed at lookup time, so a malformed one shows
// up only when its field is checked.
struct RegraDoCampoConfig
{
    const char* tabela;
    const char* coluna;
    const char* regra;
};

// These texts must keep the order table, key, condition, columns: LerRegraExistencia takes the
// first of each bracket, and the parentheses inside RegraVendedor's condition are harmless only
// because "(vendedor)" comes before them.
constexpr const char* RegraCentro = "(ccustop)[descricao]{}/descricao/";
constexpr const char* RegraPlano = "(ccustos)[descricao]{}/descricao/";
constexpr const char* RegraVendedor = "(vendedor)[nome]{ where (Demissao='' or Demissao is null)}/recno/";
constexpr const char* RegraCliente = "(cliente)[fantasia]{}/recno/";
constexpr const char* RegraFormaPag = "(formapag)[descricao]{}/descricao/";
constexpr const char* RegraNatureza = "(natureza)[codigo]{}/recno/";
constexpr const char* RegraEmpresa = "(empresa)[descricao]{ where (ativo<>'N' or ativo is null)}/recno/";

// Scanned from the top by RegraExistenciaDoCampo, so the first row for a table and column wins.
// The rule applies to the value of the setting, while the table it searches is the one inside the
// rule text.
constexpr RegraDoCampoConfig RegrasConfig[] = {
    {"configpramvex", "baixacentroresultadotarifa", RegraCentro},
    {"configpramvex", "baixacentroresultadojuros", RegraCentro},
    {"configpramvex", "cartaoprincipal", RegraCentro},
    {"configpramvex", "boletocentroresultado", RegraCentro},
    {"configpramvex", "baixaplanocontatarifa", RegraPlano},
    {"configpramvex", "baixaplanocontajuros", RegraPlano},
    {"configpramvex", "cartaosecundario", RegraPlano},
    {"configpramvex", "boletoplanoconta", RegraPlano},
    {"configgrl", "caixavendedor", RegraVendedor},
    {"configgrl", "balcaovendedor", RegraVendedor},
    {"configgrl", "motoboypadrao", RegraVendedor},
    {"configpramvex", "compravendedor", RegraVendedor},
    {"configpramvex", "vendavendedor", RegraVendedor},
    {"configgrl", "caixacliente", RegraCliente},
    {"configproducao", "pagamentoclienteproducao", RegraCliente},
    {"configgeral", "vendaclientepadrao", RegraCliente},
    {"configgrl", "formapagamentoassinatura", RegraFormaPag},
    {"configpramvex", "boletoformapagamento", RegraFormaPag},
    {"configproducao", "tiposervicopadraoproducao", "(tabocor)[ocorrencia]{}/ocorrencia/"},
    {"configgeral", "caixacfopnfcecab", RegraNatureza},
    {"configgeral", "trnat1", RegraNatureza},
    {"configgeral", "trnat2", RegraNatureza},
    {"configgeral", "trnat3", RegraNatureza},
    {"configgeral", "trnat4", RegraNatureza},
    {"configpramvex", "boletocontacorrente", "(conta)[clienteconta]{}/clienteconta/"},
    {"configgeral", "trempori1", RegraEmpresa},
    {"configgeral", "trempori2", RegraEmpresa},
    {"configgeral", "trempori3", RegraEmpresa},
    {"configgeral", "trempori4", RegraEmpresa},
    {"configgeral", "trempdes1", RegraEmpresa},
    {"configgeral", "trempdes2", RegraEmpresa},
    {"configgeral", "trempdes3", RegraEmpresa},
    {"configgeral", "trempdes4", RegraEmpresa},
};

// The leading space matters, as the condition is appended as it stands to a query. In SQL a NULL
// ativo does not satisfy ativo<>'N', so such rows are left out here, whereas RegraEmpresa admits
// NULL explicitly.
constexpr const char* SoAtivasDebito = " where (tipox='D' or tipox='A') and ativo<>'N'";
constexpr const char* SoAtivasReceita = " where (tipox='R' or tipox='A') and ativo<>'N'";
// The OR has no parentheses around it: any further "and" appended after this text would bind to
// its second half alone.
constexpr const char* SemDemitidos = " where Demissao='' or Demissao is null";
constexpr const char* ContasAbertas = " where tipo<>'I' and ativa<>'N'";
// The customer windows let the customers be edited under the customer registry's right.
constexpr const char* EdicaoCliente = "Relação de Clientes";
constexpr const char* DireitoCliente = "aeivercliente";

// Rows are filled by position in the order of ConsultaCampo's members, so a row that needs
// colunaExtra2 must also spell out local, edicao and direito, as the vendedor rows do with false,
// "", "". Some settings have a lookup without an existence rule (balcaocliente), others a rule
// without a lookup (trnat1).
constexpr ConsultaCampo ConsultasConfig[] = {
    {"configpramvex", "clientedefaultr", "cliente", "fantasia", "", " where ativo<>'N'",
     "Tabela de clientes", false, EdicaoCliente, DireitoCliente},
    {"configpramvex", "boletocontacorrente", "conta", "ClienteConta", "", ContasAbertas, "Conta corrente"},
    {"configpramvex", "boletoplanoconta", "ccustos", "descricao", "", SoAtivasReceita, "Plano de Contas"},
    {"configpramvex", "boletoformapagamento", "formapag", "descricao", "", "", "Formas de Pagamento"},
    {"configpramvex", "boletocentroresultado", "ccustop", "descricao", "", SoAtivasReceita,
     "Centro de Resultado"},
    {"configgeral", "caixacfopnfcecab", "natureza", "codigo", "descricao", "", "Natureza da Operação", false,
     "natureza", "vernatureza"},
    {"configpramvex", "cartaoprincipal", "ccustop", "descricao", "", SoAtivasDebito, "Centro de Resultado"},
    {"configpramvex", "cartaosecundario", "ccustos", "descricao", "", SoAtivasDebito, "Plano de Contas"},
    {"configpramvex", "baixacentroresultadotarifa", "ccustop", "descricao", "", SoAtivasDebito,
     "Centro de Resultado"},
    {"configpramvex", "baixaplanocontatarifa", "ccustos", "descricao", "", SoAtivasDebito, "Plano de Contas"},
    {"configpramvex", "baixacentroresultadojuros", "ccustop", "descricao", "", SoAtivasReceita,
     "Centro de Resultado"},
    {"configpramvex", "baixaplanocontajuros", "ccustos", "descricao", "", SoAtivasReceita, "Plano de Contas"},
    {"configgrl", "motoboypadrao", "vendedor", "Nome", "Empresa", SemDemitidos, "Relação de Funcionários", false, "", "", "Tipo"},
    {"configgrl", "caixavendedor", "vendedor", "Nome", "Empresa", SemDemitidos, "Relação de Funcionários", false, "", "", "Tipo"},
    {"configgrl", "balcaovendedor", "vendedor", "Nome", "Empresa", SemDemitidos, "Relação de Funcionários", false, "", "", "Tipo"},
    {"configpramvex", "compravendedor", "vendedor", "Nome", "Empresa", SemDemitidos,
     "Relação de Funcionários", false, "", "", "Tipo"},
    {"configpramvex", "vendavendedor", "vendedor", "Nome", "Empresa", SemDemitidos,
     "Relação de Funcionários", false, "", "", "Tipo"},
    {"configgeral", "servicofuncionario", "vendedor", "Nome", "Empresa", SemDemitidos,
     "Relação de Funcionários", false, "", "", "Tipo"},
    {"configgrl", "caixacliente", "cliente", "fantasia", "nome", "", "Clientes", false, EdicaoCliente,
     DireitoCliente},
    {"configgrl", "balcaocliente", "cliente", "fantasia", "nome", "", "Clientes", false, EdicaoCliente,
     DireitoCliente},
    {"configgeral", "vendaclientepadrao", "cliente", "fantasia", "nome", "", "Clientes", false, EdicaoCliente,
     DireitoCliente},
    {"configgeral", "clientepadrao", "cliente", "fantasia", "nome", "", "Clientes", false, EdicaoCliente,
     DireitoCliente},
    {"configproducao", "pagamentoclienteproducao", "cliente", "fantasia", "nome", "", "Clientes", false, EdicaoCliente,
     DireitoCliente},
    {"configgrl", "formapagamentopessoafisica", "formapag", "Descricao", "", "", "Forma de Pagamento", true},
    {"configgrl", "pagamentoexcessao", "formapag", "Descricao", "", "", "Forma de Pagamento", true},
    {"configgrl", "contasangria", "conta", "ClienteConta", "", ContasAbertas, "Forma de Pagamento"},
    {"configpramvex", "vendacontacliente", "conta", "ClienteConta", "", ContasAbertas, "Forma de Pagamento"},
    {"configgeral", "vidaexibirtipocliente", "tipocli", "Tipo", "", "", "Tipo de Cliente"},
    {"configproducao", "tiposervicopadraoproducao", "tabocor", "ocorrencia", "", "", "Tabela de Ocorrências"},
};

// Gives the text between the first opening mark and the first closing mark after it, or an empty
// string when either is absent. The second search starts at i + 1 so that the same character can
// serve as both marks, as "/" does for the columns.
QString EntreRegra(const QString& texto, QChar abre, QChar fecha)
{
    const qsizetype i = texto.indexOf(abre);
    if (i < 0)
        return {};
    const qsizetype j = texto.indexOf(fecha, i + 1);
    return j < 0 ? QString() : texto.mid(i + 1, j - i - 1);
}

} // namespace

// RegraCliente, "(cliente)[fantasia]{}/recno/", gives tabela "cliente", chave "fantasia", an empty
// condicao and colunas "recno". Since the columns are found by the first "/" of the whole text, a
// condition must not contain that character, nor a "}".
RegraExistencia LerRegraExistencia(const QString& regra)
{
    RegraExistencia r;
    r.tabela = EntreRegra(regra, '(', ')').trimmed();
    r.chave = EntreRegra(regra, '[', ']').trimmed();
    r.condicao = EntreRegra(regra, '{', '}').trimmed();
    r.colunas = EntreRegra(regra, '/', '/').trimmed();
    return r;
}

RegraExistencia RegraExistenciaDoCampo(const QString& tabela, const QString& coluna)
{
    for (const RegraDoCampoConfig& r : RegrasConfig)
        if (tabela.compare(QLatin1String(r.tabela), Qt::CaseInsensitive) == 0 &&
            coluna.compare(QLatin1String(r.coluna), Qt::CaseInsensitive) == 0)
            return LerRegraExistencia(QString::fromUtf8(r.regra));
    // An empty rule makes ValorExiste accept whatever was typed, so a setting missing from the
    // table is simply not checked.
    return {};
}

// Asks the server for a single matching row and reports whether one came. An error raised by the
// query is not caught here and goes to the caller.
bool ValorExiste(Connection& conexao, const RegraExistencia& regra, const QString& valor)
{
    const QString v = valor.trimmed();
    if (regra.vazia() || v.isEmpty())
        return true;
    // The names come from the rules above, never from what was typed; the value is quoted.
    static const QRegularExpression nome("^[A-Za-z0-9_]+$");
    // Names go into the SQL without quotes, so they must be plain identifiers. A rule that fails
    // this test refuses the value instead of letting it pass unchecked.
    if (!nome.match(regra.tabela).hasMatch() || !nome.match(regra.chave).hasMatch())
        return false;
    QString condicao = regra.condicao;
    static const QRegularExpression where("^\\s*where\\s+", QRegularExpression::CaseInsensitiveOption);
    // The rule's own "where" is dropped because the key test already opens the clause. The
    // parentheses added below keep an OR in the condition from bypassing the key: RegraVendedor
    // yields nome=<quoted value> and ((Demissao='' or Demissao is null)).
    condicao.remove(where);
    const QString sql = "select 1 from " + regra.tabela + " where " + regra.chave + "=" + ColocarAspas(v) +
                        (condicao.isEmpty() ? QString() : " and (" + condicao + ")") + " limit 1";
    return !conexao.query(sql).rows.empty();
}

QString MensagemConteudoInexistente(const QString& valor)
{
    return ", Conteúdo Inexistente [" + valor.trimmed() + "] !!!";
}

// The pointer leads into the constant table above: it stays valid for the whole run and the caller
// must not free it. Null means that the setting has no lookup window; letter case is ignored in
// both names.
const ConsultaCampo* ConsultaDoCampo(const QString& tabela, const QString& coluna)
{
    for (const ConsultaCampo& c : ConsultasConfig)
        if (tabela.compare(QLatin1String(c.tabelaConfig), Qt::CaseInsensitive) == 0 &&
            coluna.compare(QLatin1String(c.coluna), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString RecusaTipoPrecoAplicar(const QString& texto)
{
    // Tests the characters one by one, so an empty text passes and a space is refused, even beside
    // a valid digit.
    for (const QChar c : texto)
        if (!QStringLiteral("12345").contains(c))
            return ", só pode ser preenchido com os número 1 ou 2 ou 3 ou 4 ou 5 !!!";
    return {};
}

// Takes the accepted names from the tipotef entry of CamposConfiguracao(), a list parted by ";",
// so a name added there is accepted here without a change. List names are compared untrimmed,
// while the typed text is trimmed first.
QString RecusaTipoTef(const QString& texto)
{
    const QString tipo = texto.trimmed();
    if (tipo.isEmpty())
        return {};
    for (const CampoConfig& c : CamposConfiguracao())
        if (QString::fromUtf8(c.coluna).compare("tipotef", Qt::CaseInsensitive) == 0)
            for (const QString& nome : QString::fromUtf8(c.lista).split(';', Qt::SkipEmptyParts))
                if (nome.compare(tipo, Qt::CaseInsensitive) == 0)
                    return {};
    // The gateway of that network is the engine's TEF Auttar.
    if (tipo.compare("Auttar", Qt::CaseInsensitive) == 0)
        return ", o tipo de TEF [Auttar] é o gerenciador [TefAuttar]: escolha-o na lista !!!";
    return ", o tipo de TEF [" + tipo +
           "] não tem gerenciador no sistema e nenhum pagamento com cartão seria feito: escolha um tipo da "
           "lista !!!";
}

QString RecusaArquivoTef(const QString& caminho)
{
    const QString arquivo = caminho.trimmed();
    if (arquivo.isEmpty())
        return {};
    const QFileInfo info(arquivo);
    // Existence is tested first so that a missing file gets its own message. A folder does exist,
    // so it falls to the next test and is reported as unreadable. QFileInfo resolves a relative
    // path against the process's current directory.
    if (!info.exists())
        return ", o arquivo de configuração do TEF [" + arquivo + "] não foi encontrado !!!";
    if (!info.isFile() || !info.isReadable())
        return ", o arquivo de configuração do TEF [" + arquivo + "] não pode ser lido !!!";
    return {};
}

QString HorarioBackupAceito(const QString& texto)
{
    bool numero = false;
    // "08:30" gives 8 and the whole text is kept; "00:30" gives 0 and "8:30" gives "8:", which is
    // no number, so both empty the field.
    const int hora = texto.left(2).toInt(&numero);
    return numero && hora != 0 ? texto : QString();
}

bool UsaVirgulaDecimal(const QString& coluna)
{
    // Folded to lower case because the comparisons below are case-sensitive; "per_" may stand
    // anywhere in the name.
    const QString c = coluna.toLower();
    return c == "jurosmora" || c == "descontomaximo" || c.contains("per_");
}

QString RedesCartaoGravadas(const QString& texto)
{
    // QString::replace changes the string in place, hence the copy. Only the separator changes:
    // "A, B" becomes "A; B", with its space kept.
    QString redes = texto;
    return redes.replace(',', ';');
}

QString TituloEscolherPasta(const QString& coluna)
{
    const QString c = coluna.toLower();
    if (c == "caminhofotoexame")
        return "Informe a pasta onde serão armazenadas as fotos";
    if (c == "pastaarquivoservidor")
        return "Informe a pasta onde serão armazenadas os contratos";
    return "Escolher pasta";
}
