/*
 * Applies the staff registry's rules to rows and text: list columns and totals, kinds of person,
 * numbering, checks before saving, rename, deletion, filter and the labour cost query. Other
 * tables store a salesperson by name, so a rename gathers one update per table and runs them in
 * the transaction that built them, and a deletion should follow a look for that name in
 * VerificarExclusaoVendedor. ColunasCusto feeds the SQL total, the total from the fields and the
 * number formatting, which keeps the three on the same columns.
 */
#include "registries/staff/vendedor_regras.h"
#include "registries/cadastro_regras.h"
#include "registries/cliente_contatos.h"

#include "core/db/busca_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "core/text/validar_email.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <QRegularExpression>
#include <iterator>
#include <vector>

namespace {

bool Vazio(Dataset& ds, const char* campo)
{
    return TextoAparado(ds, campo).isEmpty();
}

// A date column read back from the server: null, blank and the zero date all mean "none".
bool DataVaziaCampo(Dataset& ds, const char* campo)
{
    // A column absent from the query is treated like an empty date instead of raising an error.
    Field* f = ds.findField(campo);
    return !f || f->isNull() || !f->asDate().isValid();
}

// The twelve columns of the monthly labour cost.
const char* const ColunasCusto[] = {"salario",        "fgts",         "inss",       "alimentacao",
                                    "decimoterceiro", "bonificacao",  "transporte", "anuenio",
                                    "saude",          "bonustecnico", "dentista",   "ferias"};

// Named one by one rather than with `*`, so that `algoritimo` and `direitosenha` do not come
// along: ColunasListaVendedor adds the first only on request and the second only as a yes or no.
const char* const ColunasLista[] = {"recno",
                                    "empresa",
                                    "id_vendedor",
                                    "nome",
                                    "codigo",
                                    "ctps",
                                    "sexo",
                                    "apelido",
                                    "percentual",
                                    "valorfixo",
                                    "identidade",
                                    "cpf",
                                    "pis",
                                    "endereco",
                                    "bairro",
                                    "cep",
                                    "cidade",
                                    "estado",
                                    "zona",
                                    "email",
                                    "fonecomercial",
                                    "foneresidencial",
                                    "fonecelular",
                                    "ramal",
                                    "pix",
                                    "dadosbancarios",
                                    "situacaosaude",
                                    "dataperiodico",
                                    "admissao",
                                    "demissao",
                                    "feriasinicio",
                                    "feriasfim",
                                    "tipo",
                                    "profissao",
                                    "setor",
                                    "id_setor",
                                    "exibiragendavisita",
                                    "emailempresa",
                                    "descontopercentual",
                                    "crfnum",
                                    "crfuf",
                                    "historico",
                                    "aniversario",
                                    "salario",
                                    "valorhora",
                                    "fgts",
                                    "decimoterceiro",
                                    "saude",
                                    "ferias",
                                    "inss",
                                    "dentista",
                                    "alimentacao",
                                    "bonificacao",
                                    "transporte",
                                    "anuenio",
                                    "bonustecnico",
                                    "registrapontoeletronico",
                                    "segentradaturnoum",
                                    "segsaidaturnoum",
                                    "segentradaturnodois",
                                    "segsaidaturnodois",
                                    "terentradaturnoum",
                                    "tersaidaturnoum",
                                    "terentradaturnodois",
                                    "tersaidaturnodois",
                                    "quaentradaturnoum",
                                    "quasaidaturnoum",
                                    "quaentradaturnodois",
                                    "quasaidaturnodois",
                                    "quientradaturnoum",
                                    "quisaidaturnoum",
                                    "quientradaturnodois",
                                    "quisaidaturnodois",
                                    "sexentradaturnoum",
                                    "sexsaidaturnoum",
                                    "sexentradaturnodois",
                                    "sexsaidaturnodois",
                                    "sabentradaturnoum",
                                    "sabsaidaturnoum",
                                    "sabentradaturnodois",
                                    "sabsaidaturnodois",
                                    "domentradaturnoum",
                                    "domsaidaturnoum",
                                    "domentradaturnodois",
                                    "domsaidaturnodois",
                                    "tipousuario",
                                    "loginrede",
                                    "emailassinatura",
                                    "emailusuario",
                                    "homepage",
                                    "parlenkiniciodesativar",
                                    "parlenkfimdesativar",
                                    "tabletemailrelatorio",
                                    "observacao",
                                    "assinatura",
                                    "saldo",
                                    "credito",
                                    "inclusao",
                                    "emailconfirmadoquem",
                                    "emailconfirmadoquando"};

} // namespace

QString ColunasListaVendedor(bool comFormula)
{
    QStringList colunas;
    for (const char* c : ColunasLista)
        colunas << c;
    // Extra columns go after the fixed ones, so the positions of those do not depend on the
    // option.
    if (comFormula)
        colunas << "algoritimo";
    // The stored passwords never come to the screen: the list only knows whether one is set.
    colunas << "(direitosenha is not null and direitosenha<>'') as temsenha";
    // In SQL a single null makes a whole sum null. With a salary of 1000, an fgts of 80 and the
    // rest null, the coalesced sum gives 1080 where a plain one would give nothing.
    QStringList soma;
    for (const char* c : ColunasCusto)
        soma << QString("coalesce(%1,0)").arg(c);
    colunas << "(" + soma.join("+") + ") as total";
    return colunas.join(",");
}

Dinheiro TotalMensalVendedor(Dataset& vendedor)
{
    Dinheiro total;
    // Adds what the fields display, not a total read from the server, so it follows values still
    // being edited. A cost column missing from the dataset is passed over and adds nothing.
    for (const char* c : ColunasCusto)
        if (Field* f = vendedor.findField(c))
            total += Dinheiro::deDouble(TextoParaValor(f->displayText()));
    return total;
}

void FormatarValoresSalario(Dataset& vendedor)
{
    std::vector<const char*> colunas(std::begin(ColunasCusto), std::end(ColunasCusto));
    // The hourly rate is formatted like the costs but is not one of them: putting it into
    // ColunasCusto would add it to the monthly totals.
    colunas.push_back("valorhora");
    for (const char* c : colunas) {
        Field* f = vendedor.findField(c);
        if (!f)
            continue;
        // A null or blank value keeps its text, so an unset cost stays empty on the screen instead
        // of showing as zero. The handlers capture nothing and take the field as an argument, so
        // they remain valid after this function returns.
        f->onGetText = [](Field& campo, QString& texto, bool) {
            if (!campo.isNull() && !texto.trimmed().isEmpty())
                texto = TextoFixoDecimal(campo.asFloat(), 2, 10);
        };
        // The thousands dots go before the text is stored: "1.234,56" becomes "1234,56".
        f->onSetText = [](Field& campo, const QString& texto) {
            campo.setAsString(RemoverTexto(texto, "."));
        };
    }
}

TipoPessoa TipoDaPessoa(const QString& nome, const QString& demissao, double salario, const QString& setor,
                        const QString& direitoSenha)
{
    // The order of the tests decides the kind. This one comes first, so a virtual employee with a
    // dismissal date is still Virtual, and a dismissed person who has a password is Demitido, not
    // a user.
    if (nome.contains("Dolmex"))
        return TipoPessoa::Virtual;
    if (!demissao.trimmed().isEmpty())
        return TipoPessoa::Demitido;
    // The server gives a yes/no column such as `temsenha` as 0 or 1, so "0" has to read as no
    // password just like an empty text.
    const bool usuario = !direitoSenha.trimmed().isEmpty() && direitoSenha.trimmed() != "0";
    // Tested before the password, so someone without a salary in the sector "Analise" is a
    // Freelancer even when able to log in. The sector must match letter for letter.
    if (salario <= 0 && setor == "Analise")
        return TipoPessoa::Freelancer;
    return usuario ? TipoPessoa::FuncionarioUsuario : TipoPessoa::Funcionario;
}

QString LegendaTipoPessoa(TipoPessoa tipo)
{
    switch (tipo) {
    case TipoPessoa::Virtual:
        return " Usuário virtual     ";
    case TipoPessoa::Demitido:
        return " Demitido";
    case TipoPessoa::FuncionarioUsuario:
        return " Funcionário + usuário      ";
    case TipoPessoa::Funcionario:
        return " Funcionário            ";
    case TipoPessoa::Freelancer:
        return " Freelancer";
    }
    // A kind without a case above gets an empty caption.
    return {};
}

QString DicaTipoPessoa(TipoPessoa tipo)
{
    switch (tipo) {
    case TipoPessoa::Funcionario:
        return "Recebe salário mas nao acessa o sistema";
    case TipoPessoa::Freelancer:
        return "sem salário definido e lotado na empresa analise";
    // The remaining kinds have no hint, and the caller receives an empty text for them.
    default:
        return {};
    }
}

qint64 ProximoIdVendedor(Connection& conexao)
{
    // Resellers share the numbering where the shop keeps them.
    const ResultSet revenda =
        conexao.query("select count(*) from information_schema.columns where table_schema=database() and "
                      "table_name='revenda' and column_name='id_revenda'");
    const bool comRevenda = !revenda.rows.empty() && revenda.rows[0][0].value_or("0") != "0";
    // Without resellers a plain 0 takes their place in `greatest`, where it cannot win over a real
    // number.
    const QString maiorRevenda = comRevenda ? "(select coalesce(max(id_revenda),0) from revenda)" : "0";
    // LAST_INSERT_ID(expr) gives the written value back to this session alone; the row lock of
    // the counter makes a second workstation wait and then start from the value written here.
    const QString sql = "update contador set idvendedor=last_insert_id(greatest(coalesce(idvendedor,0),"
                        "(select coalesce(max(id_vendedor),0) from vendedor)," +
                        maiorRevenda + ")+1) limit 1";
    // The new number is one above the highest of the three sources, so a counter that lags behind
    // catches up. With the counter at 40, the highest salesperson at 45 and the highest reseller
    // at 43, it writes and returns 46.
    quint64 linhas = conexao.execute(sql);
    // The update raises the value whenever a counter row exists, so zero affected rows means that
    // the table is empty, not that the value was already right.
    if (linhas == 0) {
        // The row starts at 0 and the same update runs again, so the first number still comes from
        // the highest ones in use.
        conexao.execute("insert into contador (idvendedor) values (0)");
        linhas = conexao.execute(sql);
    }
    // Zero tells the caller that no number was obtained. The id must be read before another insert
    // on this connection replaces it.
    return linhas == 0 ? 0 : qint64(conexao.lastInsertId());
}

QString CodigoVendedor(const QString& digitado)
{
    const QString t = digitado.trimmed();
    // A blank code stays blank; padding it would turn "no code" into "0000", which would then
    // clash as a duplicate.
    if (t.isEmpty())
        return {};
    // "7" becomes "0007", so codes typed with and without leading zeros compare as equal texts.
    return ZerosEsquerda(TextoParaInteiro(t), 4);
}

bool CodigoVendedorEmUso(const QString& codigo, const QString& recno)
{
    // Several people may have no code, so a blank one never counts as taken.
    if (codigo.trimmed().isEmpty())
        return false;
    QString sql = "select recno from vendedor where codigo=" + ColocarAspas(codigo);
    // Leaves out the row being edited, which would otherwise clash with itself. A new row has no
    // `recno` yet and is compared with all of them.
    if (!recno.trimmed().isEmpty())
        sql += " and recno<>" + ColocarAspas(recno);
    return !PrimeiroCampoSql(sql + " limit 0,1", &QvDbGlobal().Rede).isEmpty();
}

std::optional<RecusaVendedor> VerificarCpfVendedor(const QString& cpf, const QString& empresa,
                                                   const QString& recno, bool brasil)
{
    // Only Brazil has this number to check, and a mask without a digit counts as not filled in;
    // whether it must be filled is decided in VerificarVendedor.
    if (!brasil || SomenteNumeros(cpf).isEmpty())
        return std::nullopt;
    if (!ValidarCpf(cpf))
        return RecusaVendedor{", dígito verificador do CPF incorreto. Verifique !!!", "Complemento", "cpf"};
    // The search is limited to one company, so the same person may be registered once in each of
    // several. It fetches the name so that the refusal can say who holds the number.
    QString sql =
        "select nome from vendedor where cpf=" + ColocarAspas(cpf) + " and empresa=" + ColocarAspas(empresa);
    if (!recno.trimmed().isEmpty())
        sql += " and recno<>" + ColocarAspas(recno);
    const QString outro = PrimeiroCampoSql(sql + " limit 0,1", &QvDbGlobal().Rede);
    if (!outro.isEmpty())
        return RecusaVendedor{", CPF de Número [ " + cpf + " ] já existe para o Vendedor [ " + outro +
                                  " ] impossível duplicar !!!",
                              "Complemento", "cpf", "ERRO"};
    return std::nullopt;
}

std::optional<RecusaVendedor> VerificarVendedor(Dataset& v, const QStringList& empresasVisiveis,
                                                const std::function<bool(const QString&)>& ligada,
                                                const QDate& hoje)
{
    using R = RecusaVendedor;
    // The first failure ends the checks and is the one reported, so their order is the order in
    // which the user is led through the form.
    const QString empresa = TextoAparado(v, "empresa");
    if (empresa.isEmpty())
        return R{", empresa não pode ficar em branco !!!", {}, "empresa"};
    // Letter case is ignored here, so a company typed in another case is still found in the list.
    if (!empresasVisiveis.contains(empresa, Qt::CaseInsensitive))
        return R{
            ", nome da empresa não encontrada na tabela de empresas visiveis por você !!!", {}, "empresa"};
    const QString nome = TextoAparado(v, "nome");
    if (nome.contains('\''))
        return R{", não é permitido apóstrofo no nome do funcionário !!!", {}, "nome"};
    if (nome.isEmpty())
        return R{", o nome do funcionário não pode ficar em branco. Verifique !!!", {}, "nome"};

    const bool virtualDolmex = nome.contains("Dolmex");
    // The values are written into the row itself, so the shared checks after this branch find a
    // birth date, e-mail, function, profession and sector. The checks on sex, code, documents and
    // nickname belong to the other branch and do not apply here.
    if (virtualDolmex) {
        // A virtual employee stands for a program robot: what it lacks is filled, nothing refused.
        if (DataVaziaCampo(v, "aniversario"))
            v.fieldByName("aniversario").setAsDate(hoje);
        if (Vazio(v, "email"))
            v.fieldByName("email").setAsString("funcionario.virtual@zefra.local");
        if (Vazio(v, "tipo"))
            v.fieldByName("tipo").setAsString("Funcionario virtual");
        if (Vazio(v, "profissao"))
            v.fieldByName("profissao").setAsString("Funcionario virtual");
        if (Vazio(v, "setor"))
            v.fieldByName("setor").setAsString(empresa);
    } else {
        const QString sexo = TextoAparado(v, "sexo");
        // Only the capital letters pass; "m", "f" and blank are refused.
        if (sexo != "M" && sexo != "F")
            return R{", o sexo deve ser (M=Masculino ou F=Feminino). Verifique !!!", {}, "sexo"};
        // `ligada` tells whether the named setting is switched on. It is asked after the column,
        // so a filled code needs no look at the setting.
        if (Vazio(v, "codigo") && ligada("vendedorobrigacodigo"))
            return R{", Obrigatório preencher Código !!!", {}, "codigo"};
        // With the setting off, the search for a duplicate is not even run.
        if (ligada("vendedorduplicacodigo") &&
            CodigoVendedorEmUso(TextoAparado(v, "codigo"), TextoAparado(v, "recno")))
            return R{", código já existe, verifique !!!", {}, "codigo"};
        // Only a filled e-mail is checked for its form here; whether a blank one is allowed is
        // settled further down for both kinds of employee.
        if (!Vazio(v, "email") && !ValidarEmail(TextoAparado(v, "email"), false))
            return R{{}, "Complemento", "email"}; // the check has shown its own message
        // Each entry ties a setting to the column it makes mandatory and to its message. A further
        // mandatory column needs only another entry, and its place in the table decides when it is
        // reported.
        const struct
        {
            const char* chave;
            const char* coluna;
            const char* texto;
        } obrigatorios[] = {
            {"vendedorobrigaidentidade", "identidade", ", Obrigatório preencher Identidade !!!"},
            {"vendedorobrigacpf", "cpf", ", Obrigatório preencher CPF !!!"},
            {"vendedorobrigaendereco", "endereco", ", Obrigatório preencher Endereço !!!"},
            {"vendedorobrigabairro", "bairro", ", Obrigatório preencher Bairro !!!"},
            {"vendedorobrigacep", "cep", ", Obrigatório preencher Cep !!!"},
            {"vendedorobrigatelfixo", "foneresidencial", ", Obrigatório preencher Telefone Fixo !!!"},
            {"vendedorobrigatelcomercial", "fonecomercial", ", Obrigatório preencher Telefone Comercial !!!"},
            {"vendedorobrigatelcelular", "fonecelular", ", Obrigatório preencher Telefone Celular !!!"},
            {"vendedorobrigacidade", "cidade", ", Obrigatório preencher Cidade !!!"},
            {"vendedorobrigaestado", "estado", ", Obrigatório preencher Estado !!!"},
        };
        // With identity and CPF both missing and both required, the identity is named, because it
        // stands first.
        for (const auto& o : obrigatorios)
            if (Vazio(v, o.coluna) && ligada(o.chave))
                return R{QString::fromUtf8(o.texto), "Complemento", o.coluna};
        const QString apelido = TextoAparado(v, "apelido");
        // Someone already dismissed no longer clocks in, so a missing nickname does not block
        // saving the record.
        const bool demitido = !DataVaziaCampo(v, "demissao");
        if (apelido.isEmpty() && !demitido)
            return R{
                ", o apelido não pode ficar em branco (utilizado para registro de ponto eletrônico manual e "
                "para registro de ponto Biometrico) Verifique !!!",
                {},
                "apelido"};
        // The login finds its user by the nickname: two people under one nickname would let one
        // log in as the other, so a nickname held by anybody else is refused.
        if (!apelido.isEmpty()) {
            // There is no condition on the dismissal date, so the nickname of a former employee
            // stays taken until that record gives it up.
            QString sql = "select recno from vendedor where apelido=" + ColocarAspas(apelido);
            if (!Vazio(v, "recno"))
                sql += " and recno<>" + ColocarAspas(TextoAparado(v, "recno"));
            if (!PrimeiroCampoSql(sql + " limit 0,1", &QvDbGlobal().Rede).isEmpty())
                return R{", já existe funcionário com este apelido !!!", {}, "apelido"};
        }
    }

    // From here on the checks apply to virtual and real employees alike.
    if (DataVaziaCampo(v, "aniversario") && ligada("vendedorobriganascimento"))
        return R{", Obrigatório preencher Nascimento !!!", "Complemento", "aniversario"};
    if (Vazio(v, "email") && ligada("vendedorobrigaemail"))
        return R{", Obrigatório preencher Email !!!", "Complemento", "email"};
    // The function is required whatever the settings say, unlike the columns around it.
    if (Vazio(v, "tipo"))
        return R{", Defina a função !!!", "Operacional", "tipo"};
    if (Vazio(v, "profissao") && ligada("vendedorobrigaprofissao"))
        return R{", defina a profissao !!!", "Operacional", "profissao"};
    if (DataVaziaCampo(v, "admissao") && ligada("vendedorobrigaadmissao"))
        return R{", Obrigatório preencher data de admisão !!!", "Operacional", "admissao"};
    if (Vazio(v, "setor") && ligada("vendedorobrigasetor"))
        return R{", Obrigatório preencher Setor !!!", "Operacional", "setor"};
    if (Vazio(v, "emailempresa") && ligada("vendedorobrigaemailempresa"))
        return R{", Obrigatório preencher Email da empresa!!!", "Complemento", "emailempresa"};
    return std::nullopt;
}

std::vector<PassoRenomeacao> PassosRenomearVendedor(const QString& antigo, const QString& novo)
{
    // One column that stores the salesperson's name, with the conditions under which it is
    // renamed. The function only collects statements from these entries; running them is left to
    // ExecutarRenomeacao.
    struct Alvo
    {
        const char* tabela;
        const char* coluna;
        bool comissao;   // commissions to pay and paid only
        bool seTemLinha; // only when the table holds rows
        const char* aviso;
    };
    static const char* const Mesas = "Alterando Garçom em Mesas do Tarvel. Aguarde um Instante !!!";
    static const char* const Producao = "Alterando Vendedor nas Ordens de Produção. Aguarde um Instante !!!";
    // Entries that share a notice must stand next to each other to be grouped. The two columns of
    // `mesas` form one group and the four production tables another, while `venda` and `movihst`
    // have the same text but stay apart because other tables lie between them.
    static const Alvo alvos[] = {
        {"venda", "Vendedor", false, false,
         "Alterando Vendedor no Movimento de Estoque. Aguarde um Instante !!!"},
        {"vendadet", "Vendedor", false, false,
         "Alterando Vendedor em Detalhe de Venda. Aguarde um Instante !!!"},
        {"os", "Vendedor", false, false, "Alterando Vendedor em Ordem de Serviço. Aguarde um Instante !!!"},
        {"osdet", "Vendedor", false, false,
         "Alterando Vendedor em Detalhe de Ordem de Serviço. Aguarde um Instante !!!"},
        {"vendedorcom", "nome", false, false,
         "Alterando Vendedor em Comissao por Produto. Aguarde um Instante !!!"},
        {"movihst", "Vendedor", false, false,
         "Alterando Vendedor no Movimento de Estoque. Aguarde um Instante !!!"},
        {"dethst", "Vendedor", false, false,
         "Alterando Vendedor em Detalhe Histórico de Movimento. Aguarde um Instante !!!"},
        {"oshst", "Vendedor", false, false,
         "Alterando Vendedor em Ordem de Serviço Histórico. Aguarde um Instante !!!"},
        {"osdethst", "Vendedor", false, false,
         "Alterando Vendedor em Detalhe Ordem de Serviço Histórico. Aguarde um Instante !!!"},
        {"hstconta", "Cliente", true, false,
         "Alterando Vendedor em Comissão Histórico. Aguarde um Instante !!!"},
        {"recpag", "Cliente", true, false, "Alterando Vendedor em Comissões. Aguarde um Instante !!!"},
        {"cliente", "Vendedor", false, false, "Alterando Vendedor em Clientes. Aguarde um Instante !!!"},
        {"clipot", "Vendedor", false, false,
         "Alterando Vendedor em Clientes potencial. Aguarde um Instante !!!"},
        {"mesas", "Garcom", false, true, Mesas},
        {"mesas", "GarcomPadrao", false, true, Mesas},
        {"producao", "Vendedor", false, true, Producao},
        {"prodhst", "Vendedor", false, true, Producao},
        {"produtos", "Vendedor", false, true, Producao},
        {"prodthst", "Vendedor", false, true, Producao},
    };
    Connection* rede = &QvDbGlobal().Rede;
    // Worked out once before the loop because four entries depend on it. The column is tested
    // first, so an installation without production orders is never asked whether the table is
    // empty.
    const bool comProducao = ExisteFieldMySql(rede, "producao", "vendedor") && !TabelaVazia("producao");
    std::vector<PassoRenomeacao> passos;
    for (const auto& a : alvos) {
        const QString tabela = a.tabela;
        // Not every installation has all these tables, and an update on a missing one would undo
        // the whole rename.
        if (!ExisteFieldMySql(rede, tabela, a.coluna))
            continue;
        // The production tables follow the production orders: renamed only when orders exist.
        const bool producao = tabela.startsWith("prod");
        // For `mesas` its own rows count. For the tables beginning with "prod", `produtos` among
        // them, it is the rows of `producao` that count, even when the table itself is full.
        if (a.seTemLinha && (producao ? !comProducao : TabelaVazia(tabela)))
            continue;
        QString s = "update " + tabela + " set " + a.coluna + "=" + ColocarAspas(novo) + " where " +
                    a.coluna + "=" + ColocarAspas(antigo);
        // The Cliente column of these two tables is not reserved for salespeople, so without the
        // types a customer of the same name would be renamed too.
        if (a.comissao)
            s += " and (Tipo=5 or Tipo=6)";
        // Tables that share a notice run as one group under it.
        if (passos.empty() || passos.back().aviso != a.aviso)
            passos.push_back({a.aviso, {}});
        passos.back().sql << s;
        // A customer's additional salespeople are names a line: the person's own line takes the
        // new name, other names that merely begin with it stay. Read under lock in the rename's unit.
        if (tabela == "cliente" && ExisteFieldMySql(rede, "cliente", "vendedoradicional")) {
            Dataset ds;
            // The pattern only narrows the rows down: looking for "Ana" also brings a customer who
            // lists just "Mariana". The exact comparison in the loop drops that one.
            if (AbrirSql(ds, rede,
                         "select recno,vendedoradicional from cliente where vendedoradicional like " +
                             PadraoLike(antigo, FiltroCadastro::Modo::Contem) + " for update"))
                for (ds.first(); !ds.eof(); ds.next()) {
                    QStringList lista =
                        ListaVendedoresAdicionais(ds.fieldByName("vendedoradicional").asString());
                    if (!lista.contains(antigo))
                        continue;
                    // The anchors make the whole entry match, so "Ana" does not touch "Ana Paula",
                    // and the escaping keeps a dot or bracket in a name from acting as a pattern.
                    lista.replaceInStrings(QRegularExpression("^" + QRegularExpression::escape(antigo) + "$"),
                                           novo);
                    // A customer may already list the new name: renaming "Ana" to "Bia" in a list
                    // holding both leaves "Bia" once.
                    lista.removeDuplicates();
                    // The finished list is written by row number and joins the group of `cliente`,
                    // so it runs under the same notice after the main update.
                    passos.back().sql
                        << "update cliente set vendedoradicional=" +
                               ColocarAspas(TextoVendedoresAdicionais(lista)) +
                               " where recno=" + ColocarAspas(ds.fieldByName("recno").asString());
                }
        }
    }
    return passos;
}

void RenomearVendedor(const QString& antigo, const QString& novo)
{
    // A blank old name would match the records without a salesperson and assign them all to the
    // new one.
    if (antigo.trimmed().isEmpty() || novo.trimmed().isEmpty() || antigo == novo)
        return;
    // The steps are built inside the transaction as well, because the customers read there with
    // `for update` stay locked only until it ends. Building them outside would let another
    // workstation change a list before it is written back.
    RunInTransaction(QvDbGlobal().Rede, [&] { ExecutarRenomeacao(PassosRenomearVendedor(antigo, novo)); });
}

int EncerrarLoginsSemAcesso(const QDate& hoje)
{
    // Without the table there are no logins to end, and the delete would fail.
    if (!ExisteFieldMySql(&QvDbGlobal().Rede, "usuario", "usuario"))
        return 0;
    const QString dia = DataSql(hoje.toString("dd/MM/yyyy"));
    // Removes the logins of people who are dismissed, have no password or are on holiday today.
    // Both ends of the holiday count: with 1 to 30 June the login is still removed on the 30th and
    // left alone on 1 July. Blank nicknames are kept out of the list, and the result is the number
    // of logins removed.
    return int(QvDbGlobal().Rede.execute(
        "delete from usuario where usuario in (select apelido from vendedor where apelido<>'' and ("
        "not (demissao is null or demissao='') or direitosenha is null or direitosenha='' or "
        "(feriasinicio<=" +
        dia + " and feriasfim>=" + dia + ")))"));
}

QString VerificarExclusaoVendedor(const QString& nome)
{
    // Returns the reason against deleting, with the number of one record that uses the name, or an
    // empty text when neither table does. Commissions are looked at first, so a person found in
    // both is reported with the commission.
    Connection* rede = &QvDbGlobal().Rede;
    if (ExisteFieldMySql(rede, "recpag", "documento")) {
        Dataset q(rede);
        if (AbrirSql(q, rede,
                     "select documento from recpag where cliente=" + ColocarAspas(nome) +
                         " and (Tipo=5 or Tipo=6 or tipo=1 or tipo=3) limit 0,1") &&
            !q.isEmpty())
            return "Este Registro está sendo Utilizado em Comissões Pagar / Pagas [" +
                   TextoCampo(q, "documento") +
                   "] para poder excluir apague todas os eventos associados ou envie para o historico, ou "
                   "preencha a data de demissão do Vendedor que ele nao aparecerá mais em nenhuma parte do "
                   "sistema !!!";
    }
    // The tables are searched only where they exist, so an installation without stock movements
    // raises no objection here.
    if (ExisteFieldMySql(rede, "venda", "vendedor")) {
        Dataset q(rede);
        if (AbrirSql(q, rede,
                     "select numero from venda where vendedor=" + ColocarAspas(nome) + " limit 0,1") &&
            !q.isEmpty())
            return "Este Registro está sendo Utilizado em Movimento de Estoque [" + TextoCampo(q, "numero") +
                   "] para poder excluir  apague todas os eventos associados ou envie para o historico,  ou "
                   "preencha a data de desativação da Revenda que ela não aparecerá mais em nenhuma parte do "
                   "sistema !!!";
    }
    return {};
}

void ExcluirVendedor(const QString& recno, const QString& apelido, const QString& idVendedor)
{
    Connection& rede = QvDbGlobal().Rede;
    // The record, the company visibility and the rights go together, so a failure midway leaves
    // the person complete. Nothing here asks whether the name is in use; the caller has to run
    // VerificarExclusaoVendedor beforehand.
    RunInTransaction(rede, [&] {
        rede.execute("delete from vendedor where recno=" + ColocarAspas(recno));
        // Rows of a blank nickname or number belong to nobody in particular: left alone.
        if (!apelido.trimmed().isEmpty() && ExisteFieldMySql(&rede, "visiemp", "apelido"))
            rede.execute("delete from visiemp where Apelido=" + ColocarAspas(apelido));
        // A number of 0 or blank is not a real one, and deleting by it could take away rows that
        // belong to other incomplete records.
        if (TextoParaInteiro(idVendedor) != 0 && ExisteFieldMySql(&rede, "vensenblob", "id_vendedor"))
            rede.execute("delete from vensenblob where id_vendedor=" + ColocarAspas(idVendedor));
    });
}

QString CondicaoVendedoresAtivos()
{
    // The parentheses let callers join this with `and`; without them the `or` would take the
    // neighbouring conditions apart.
    return "(demissao is null or demissao=" + ColocarAspas("") + ")";
}

FiltroVendedorMontado MontarFiltroVendedor(const CriteriosVendedor& k)
{
    QStringList condicoes;
    QString descricao;
    const auto comeca = [](const QString& coluna, const QString& valor) {
        return coluna + " like " + PadraoComecaCom(valor);
    };
    // An untouched date mask begins with a blank, so such a box is skipped before any attempt to
    // read it as a date.
    const auto mascaraVazia = [](const QString& t) { return t.isEmpty() || t.at(0).isSpace(); };
    if (!k.nome.trimmed().isEmpty()) {
        condicoes << comeca("Nome", k.nome.trimmed());
        descricao = "(Nome=" + k.nome.trimmed() + ")";
    }
    // Dismissed and active cancel each other out: with both ticked, or neither, the list has no
    // condition on the dismissal date.
    if (k.demitido && !k.ativo) {
        condicoes << "(demissao is not null and demissao<>" + ColocarAspas("") + ")";
        descricao = "(Demitidos)";
    }
    if (k.salarioDefinido) {
        condicoes << "salario>0";
        descricao = "(salário>0)";
    }
    if (k.ativo && !k.demitido) {
        condicoes << CondicaoVendedoresAtivos();
        descricao = "(Ativos)";
    }
    // "dd/mm" as month*100+day (0 when not such a text), so a range compares as one number.
    const auto diaMes = [](const QString& t) {
        // Both parts need two digits and no blank may appear, so a half-filled mask gives 0.
        // "05/03" gives 305. A day such as "31/02" passes as 231, which does no harm because the
        // number serves only as a limit.
        const QStringList p = t.trimmed().split('/');
        if (p.size() != 2 || p[0].size() != 2 || p[1].size() != 2 || t.contains(' '))
            return 0;
        bool okDia = false, okMes = false;
        const int dia = p[0].toInt(&okDia), mes = p[1].toInt(&okMes);
        return okDia && okMes && dia >= 1 && dia <= 31 && mes >= 1 && mes <= 12 ? mes * 100 + dia : 0;
    };
    const int de = diaMes(k.aniversarioInicio), ate = diaMes(k.aniversarioFim);
    // A birthday range needs both ends; with only one of them valid it is left out.
    if (de > 0 && ate > 0) {
        // A range whose end precedes its start runs across the turn of the year.
        const QString diaDoAno = "(month(aniversario)*100+dayofmonth(aniversario))";
        // From "20/12" to "10/01" the numbers are 1220 and 110, so the condition asks for at least
        // 1220 or at most 110. "05/03" to "20/04" is the plain range 305 to 420. The `or` needs
        // its parentheses because the conditions are joined with `and`.
        condicoes << (de <= ate
                          ? diaDoAno + " between " + QString::number(de) + " and " + QString::number(ate)
                          : "(" + diaDoAno + ">=" + QString::number(de) + " or " + diaDoAno +
                                "<=" + QString::number(ate) + ")");
        descricao += "(Aniversário>=" + k.aniversarioInicio.trimmed() +
                     ")(Aniversario<=" + k.aniversarioFim.trimmed() + ")";
    }
    if (!k.setor.trimmed().isEmpty()) {
        condicoes << comeca("setor", k.setor.trimmed());
        descricao += "(Setor=" + k.setor.trimmed() + ")";
    }
    if (!k.funcao.trimmed().isEmpty()) {
        condicoes << comeca("Tipo", k.funcao.trimmed());
        descricao = "(Função=" + k.funcao.trimmed() + ")";
    }
    if (!k.apelido.trimmed().isEmpty()) {
        condicoes << comeca("apelido", k.apelido.trimmed());
        descricao = "(Apelido=" + k.apelido.trimmed() + ")";
    }
    if (!k.empresa.trimmed().isEmpty()) {
        condicoes << comeca("empresa", k.empresa.trimmed());
        descricao = "(Empresa=" + k.empresa.trimmed() + ")";
    }
    if (!k.identidade.trimmed().isEmpty()) {
        // The whole identity number; a "%" typed stays a wildcard, as the users know it.
        condicoes << "Identidade like " + ColocarAspas(k.identidade.trimmed());
        descricao += "(Identidade=" + k.identidade.trimmed() + ")";
    }
    // Tested by its digits because an empty CPF mask still holds dots and a dash.
    if (!SomenteNumeros(k.cpf).isEmpty()) {
        condicoes << comeca("cpf", k.cpf.trimmed());
        descricao += "(CPF=" + k.cpf.trimmed() + ")";
    }
    // Only receives the date LerData reads; the conditions use the typed text once it has proved
    // to be a date.
    TDateTime data{};
    if (!mascaraVazia(k.admissaoInicio) && LerData(k.admissaoInicio.trimmed(), data)) {
        condicoes << "admissao>=" + DataSql(k.admissaoInicio.trimmed());
        descricao += "(Admissão=" + k.admissaoInicio.trimmed() + ")";
    }
    if (!k.mesAdmissao.trimmed().isEmpty()) {
        condicoes << "month(admissao)=" + ColocarAspas(k.mesAdmissao.trimmed());
        descricao += "(Mês Admissão<=" + k.mesAdmissao.trimmed() + ")";
    }
    // Both admission limits include their own day, and each works without the other.
    if (!mascaraVazia(k.admissaoFim) && LerData(k.admissaoFim.trimmed(), data)) {
        condicoes << "admissao<=" + DataSql(k.admissaoFim.trimmed());
        descricao += "(Admissão<=" + k.admissaoFim.trimmed() + ")";
    }
    // An empty list adds no condition, since `in ()` is not valid on the server.
    if (!k.empresasVisiveis.isEmpty())
        condicoes << "empresa in (" + ListaAspas(k.empresasVisiveis) + ")";
    // With no criteria the condition is empty, so the caller must not put a `where` in front of it
    // without checking.
    return {condicoes.join(" and "), descricao};
}

QString SqlDespesasTrabalhistas(bool mensal)
{
    const QString zero = "coalesce(0,0)";
    // Gives one column of the select. In the monthly version the columns marked as yearly become a
    // zero under the same name, so both versions return the same columns and one report layout can
    // read either.
    const auto c = [&](const char* coluna, bool anual) {
        return mensal && anual ? zero + " " + coluna : QString("coalesce(%1,0) %1").arg(coluna);
    };
    // These seven are exactly the columns passed below with `false`. A column moved between the
    // two kinds must change in both places, or the total would no longer match the figures printed
    // beside it.
    QStringList somados{"Salario", "alimentacao",  "bonificacao", "transporte",
                        "saude",   "bonustecnico", "dentista"};
    // The full version adds the five yearly columns. For a salary of 2000, an fgts of 160 and a
    // transport of 200 it totals 2360, where the monthly one gives 2200.
    if (!mensal)
        somados =
            QStringList{"Salario",    "fgts",  "inss",         "alimentacao", "decimoterceiro", "bonificacao",
                        "transporte", "saude", "bonustecnico", "dentista",    "ferias",         "anuenio"};
    QStringList soma;
    for (const QString& s : somados)
        soma << "coalesce(" + s + ",0)";
    // Leaves out dismissed people and those without a salary; a null salary fails the comparison
    // as well. The highest total comes first.
    return "select nome, " + c("Salario", false) + "," + c("fgts", true) + "," + c("inss", true) + "," +
           c("alimentacao", false) + "," + c("decimoterceiro", true) + ", " + c("bonificacao", false) + "," +
           c("transporte", false) + "," + c("saude", false) + "," + c("bonustecnico", false) + "," +
           c("dentista", false) + ", " + c("ferias", true) + ", " + c("anuenio", true) + ",(" +
           soma.join("+") + ") total from vendedor where salario>0 and " + CondicaoVendedoresAtivos() +
           " order by total desc";
}
