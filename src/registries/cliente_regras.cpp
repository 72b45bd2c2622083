/*
 * Checks, logs, renames, filters and clones customer rows, working on a Dataset or plain values
 * and answering with refusals, messages or SQL text. Around a save, ValoresGravadosCliente reads
 * the stored values before the row is written, VerificarCliente decides and fills some derived
 * fields, and RegistrarGravacaoCliente and RenomearCliente do their writing inside the save's
 * transaction. Other tables point to a customer by its trade name (fantasia), so a rename has to
 * walk them and the deletion check mostly searches by that name. The grid's list is built by
 * MontarFiltroCliente, whose condition goes to SqlListaCliente. A clone is stored under NomeClone,
 * and both the filter and the save check look for that name. The session's date, country and user
 * name are read from globals.
 */
#include "registries/cliente_regras.h"
#include "registries/cadastro_regras.h"
#include "registries/cliente_campos.h"
#include "registries/cliente_zuzuverida.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/record_utilities.h"
#include "core/db/table_numbers.h"
#include "core/documents/customer_helpers.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "core/text/validar_email.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"

#include <QDate>
#include <QMap>

namespace {

// Treats a document number as blank when it has no digit other than zero, so an empty mask or
// "000.000.000-00" gives true and "012" gives false. Letters and punctuation are ignored.
bool SemDigitos(const QString& texto)
{
    for (const QChar c : texto)
        if (c.isDigit() && c != '0')
            return false;
    return true;
}

// True when the text holds an apostrophe, a double quote, a slash, a backslash or a backquote. It
// only detects; the caller picks the message.
bool TemEspecial(const QString& texto)
{
    for (const QChar c : texto)
        if (QString("'\"/\\`").contains(c))
            return true;
    return false;
}

// The column is looked up before the rows are, so a database that lacks the table or column
// answers false instead of running a query on it. Renames and deletion checks use this to pass
// over modules that are not in use.
bool TabelaComLinhas(const QString& tabela, const QString& coluna)
{
    Connection* rede = &QvDbGlobal().Rede;
    return ExisteFieldMySql(rede, tabela, coluna) && !TabelaVazia(tabela, coluna, {}, rede);
}

// Looks at the system's own country, not the customer's; VerificarCliente needs both to be Brazil
// before it demands a CPF or CNPJ.
bool PaisSistemaBrasil()
{
    return Pais.trimmed().toUpper() == "BRASIL";
}

// Tail shared by the messages of fields whose obligation is a setting; each message supplies its
// own beginning and the comma.
const QString Sufixo = "você pode definir na configuração se este campo deve ser Obrigatório !!!";

// One row of the required-field tables in VerificarCliente: when the column `campo` is empty and
// the setting `chave` is on, the save is refused with `mensagem`, pointing at `pagina` and at the
// field.
struct Obrigatorio
{
    const char* campo;
    const char* chave;
    const char* pagina;
    QString mensagem;
    // Limits the demand to customers with a CNPJ. Only the last of the three loops in
    // VerificarCliente reads it, so setting it in the first two tables would have no effect.
    bool soComCnpj = false;
};

} // namespace

// Fills the fields of a new row without posting it, so the user can still change each value. The
// dataset must already accept field changes.
void PreencherPadroesCliente(Dataset& cliente, const PadroesCliente& p)
{
    cliente.fieldByName("id_cliente").setAsInteger(UltimoNumeroTabela("cliente", "rede", "id_cliente") + 1);
    cliente.fieldByName("tipocli").setAsString("BOM");
    cliente.fieldByName("ativo").setAsString("S");
    // A new customer is a final consumer: the box on "Condições Comerciais" makes a company that
    // pays ICMS a contributor, with its state registration. A person with a CPF is never one, and
    // a contributor by default made every new person wait on a registration they do not have.
    cliente.fieldByName("contribuinte").setAsString("F");
    cliente.fieldByName("estado").setAsString(p.estado);
    // A blank or all-space city falls back to Salvador, while the state and the country are taken
    // just as they were given.
    cliente.fieldByName("cidade").setAsString(p.cidade.trimmed().isEmpty() ? "Salvador" : p.cidade);
    cliente.fieldByName("empresa").setAsString(p.empresa);
    // The server's date wins, so a workstation with a wrong clock does not date the customer; the
    // local date serves only while no valid server date is known.
    const QDate hoje = DataServidor.isValid() ? DataServidor : QDate::currentDate();
    // Set as values: the date edits' routines read only what the user types.
    cliente.fieldByName("clientedesde").setAsDate(hoje);
    cliente.fieldByName("pais").setAsString(p.pais);
    cliente.fieldByName("limitecredito").setAsFloat(p.limiteInicial);
}

// Chooses the extra pages and captions for a module name. The first matching branch of the chain
// wins, so the order of the tests matters; two names are compared whole and the others by a
// case-sensitive part. A name that matches nothing returns the defaults of RegraEdicaoCliente.
RegraEdicaoCliente RegraEdicaoDoModulo(const QString& modulo)
{
    RegraEdicaoCliente r;
    if (modulo.contains("Tarvel")) {
        r.paginas << "PgTarvel";
        r.paginaInicial = "PgTarvel";
    } else if (modulo.contains("Vantos")) {
        r.paginas << "PgClinica";
        r.legendaClinica = "Vantos";
        r.rotuloDoutor = "Advogado";
    } else if (modulo == "NIVARO AEROVO CLINICA") {
        r.paginas << "PgClinica";
        r.legendaClinica = "Clínica";
        r.rotuloDoutor = "Médico";
    } else if (modulo == "DENTAL NIVARO") {
        // Shows the clinic page but sets no caption, so the page and the doctor's label keep the
        // defaults of RegraEdicaoCliente.
        r.paginas << "PgClinica";
        r.atendente = true;
        r.larguraNome = 20;
    } else if (modulo.contains("Pet")) {
        r.paginas << "PgClinica"
                  << "PgAnimal";
        r.legendaClinica = "Pet";
        r.rotuloDoutor = "Veterinário";
    }
    // Stands outside the chain because it adds to whatever was chosen there: a name with both
    // "Pet" and "Zuzuverida" gets PgClinica, PgAnimal and PgNivaro.
    if (modulo.contains("Zuzuverida"))
        r.paginas << "PgNivaro";
    return r;
}

// Runs the save's checks in a fixed order and returns the first refusal, so the user meets one
// problem at a time; nullopt lets the save go on. It is not a pure check: it may write
// codigoparticipante, tiposoftware, preco, codigo and aniversario, so the row must be in an
// editable state. `ligada` answers whether a setting is on. A refusal with an empty message and a
// final true stands for a case where the user has already been told or asked.
std::optional<RecusaCliente> VerificarCliente(Dataset& c, const QStringList& visiveis,
                                              const std::function<bool(const QString&)>& ligada,
                                              const ContextoCliente& ctx)
{
    Connection* rede = &QvDbGlobal().Rede;
    const QString empresa = TextoAparado(c, "empresa");
    if (empresa.isEmpty())
        return RecusaCliente{"empresa não pode ficar em branco !!!", {}, "empresa"};
    const QString ativo = TextoAparado(c, "ativo");
    if (ativo != "S" && ativo != "N")
        return RecusaCliente{"ativo só pode ser S=sim ou N=não !!!", {}, "ativo"};
    // An empty list of visible companies means there is nothing to compare with, and the check is
    // skipped.
    if (!visiveis.isEmpty() && !visiveis.contains(empresa))
        return RecusaCliente{
            "Empresa [" + empresa + "] não cadastrada na tabela de empresas. Verifique !!!", {}, "empresa"};
    // Drawn only when missing, so an existing customer keeps its code. A clone arrives here
    // without one, because ClonarCliente nulls the copied code.
    if (TextoAparado(c, "codigoparticipante").isEmpty())
        c.fieldByName("codigoparticipante").setAsString(QString::number(ProximoCodigoParticipante()));
    const QString nome = TextoAparado(c, "nome");
    const QString fantasia = TextoAparado(c, "fantasia");
    // TemCaracteresEspeciais tells which character first; the save's own message follows.
    if (TemEspecial(nome)) {
        TemCaracteresEspeciais(nome);
        return RecusaCliente{"não é permitido apóstrofo na razão social !!!", {}, "nome"};
    }
    if (TemEspecial(fantasia)) {
        TemCaracteresEspeciais(fantasia);
        return RecusaCliente{"não é permitido Apóstrofo no nome fantasia do cliente.", {}, "fantasia"};
    }
    const QString recno = TextoAparado(c, "recno");
    // An empty name skips the search and is refused further down, after the company name. With an
    // empty recno there is no own row to leave out, so one row with this name is enough to refuse.
    if (!fantasia.isEmpty()) {
        // Any other row: where two rows share the name already, finding the own one first is no pass.
        QString sql = "select recno from cliente where fantasia=" + ColocarAspas(fantasia);
        if (!recno.isEmpty())
            sql += " and recno<>" + ColocarAspas(recno);
        if (!PrimeiroCampoSql(sql + " limit 1", rede).isEmpty())
            return RecusaCliente{"Existe cliente com esse nome fantasia !!!", {}, "fantasia"};
    }
    if (nome.isEmpty())
        return RecusaCliente{"Razão Social do cliente não pode ficar em branco. Verifique.", {}, "nome"};
    if (fantasia.isEmpty())
        return RecusaCliente{
            "nome fantasia do cliente não pode ficar em branco. Verifique !!!", {}, "fantasia"};
    c.fieldByName("tiposoftware").setAsInteger(0);

    const QString formaPag = TextoAparado(c, "formapagamento");
    const QString obrigaForma =
        "foi definido na configuração que é obrigatório preencher a forma de pagamento !!!";
    // Two of these settings are asked again further down for every module. Testing them here first
    // makes a Tarvel refusal open the Tarvel page instead of the general one.
    if (ctx.tarvel) {
        if (TextoAparado(c, "celular").isEmpty() && ligada("clientecelularobriga"))
            return RecusaCliente{"Celular não pode ficar em Branco, definido na configuração.", "Tarvel",
                                 "celular"};
        if (formaPag.isEmpty() && ligada("clienteformapagobriga"))
            return RecusaCliente{obrigaForma, "Tarvel", "formapagamento", "ERRO"};
        // A filled payment form must be in the list the caller passed in the context; the general
        // ValidarFormaPagamento check still follows later.
        if (!formaPag.isEmpty() && !ctx.formasTarvel.contains(formaPag))
            return RecusaCliente{
                "forma de pagamento não autorizada para uso comercial, definido em tabela de "
                "forma de pagamento !!!",
                "Tarvel", "formapagamento", "ERRO"};
    }

    // The CPF and CNPJ rules go by the row's country, so a required country is asked first.
    if (TextoAparado(c, "pais").isEmpty() && ligada("ClientePaisObriga"))
        return RecusaCliente{"país não pode ficar em branco, você pode definir na configuração se este "
                             "campo deve ser obrigatório !!!",
                             "Endereço", "pais"};
    const QString cgc = TextoAparado(c, "cgc");
    // Either number satisfies the rule: a customer with a CNPJ and no CPF passes even with
    // ClienteCpfObriga on. Only when both are blank or all zeros are the settings asked, CPF
    // first, so with both on the user is told about the CPF.
    if (PaisSistemaBrasil() && TextoAparado(c, "pais").toUpper() == "BRASIL" &&
        SemDigitos(TextoAparado(c, "cpf").left(13)) && SemDigitos(cgc.left(15))) {
        if (ligada("ClienteCpfObriga"))
            return RecusaCliente{"CPF não pode ficar em branco, " + Sufixo, "Dados Complementares", "cpf"};
        if (ligada("ClienteCnpjObriga"))
            return RecusaCliente{"CNPJ não pode ficar em Branco, " + Sufixo, "Dados Complementares", "cgc"};
    }
    // The required fields are split over three tables because other checks run between them;
    // moving a row to another table changes which problem the user hears of first.
    const Obrigatorio obrigatorios[] = {
        {"endereco", "ClienteEnderecoObriga", "Endereço", "Endereço não pode ficar em branco, " + Sufixo},
        {"codigo", "clientecodigoobriga", "Dados Complementares",
         "Código não pode ficar em Branco, " + Sufixo},
        {"bairro", "ClienteBairroObriga", "Endereço", "Bairro não pode ficar em Branco, " + Sufixo},
        {"vendedor", "clientevendedorobriga", "Dados Complementares",
         "Vendedor não pode ficar em Branco, " + Sufixo},
    };
    for (const auto& o : obrigatorios)
        if (TextoAparado(c, o.campo).isEmpty() && ligada(o.chave))
            return RecusaCliente{o.mensagem, o.pagina, o.campo};
    // Does not depend on a setting. New rows start with contribuinte "F" and pass; a row marked
    // "T" needs its state registration unless its uf is "EX".
    if (TextoAparado(c, "contribuinte") == "T" && TextoAparado(c, "inscricaoestadual").isEmpty() &&
        TextoAparado(c, "uf").toUpper() != "EX")
        return RecusaCliente{
            "cliente contribuinte de ICMS, deve ter a inscrição estadual preenchida! Caso não "
            "seja um contribuinte, vá na aba \"condições comerciais\" e desmarque a opção "
            "\"Contribuinte que paga ICMS\".",
            "Dados Complementares", "inscricaoestadual"};
    const Obrigatorio mais[] = {
        {"cidade", "clientecidadeobriga", "Endereço",
         "Cidade não pode ficar em Branco, você pode definir na configuração se este campo deve ser "
         "obrigatório !!!"},
        {"estado", "clienteestadoobriga", "Endereço", "Estado não pode ficar em Branco, " + Sufixo},
        {"indicacao", "clienteindicacaoobriga", "Condições Comerciais",
         "Indicação não pode ficar em Branco, " + Sufixo},
        {"ciente", "clienteorigemindicacaoobriga", "Dados Complementares",
         "Mídia de Indicação não pode ficar em Branco, " + Sufixo},
        {"atividade", "clienteatividadeobriga", "", "Atividade não pode ficar em Branco, " + Sufixo},
    };
    for (const auto& o : mais)
        if (TextoAparado(c, o.campo).isEmpty() && ligada(o.chave))
            return RecusaCliente{o.mensagem, o.pagina, o.campo};
    // Zero stands for no price table and skips the lookup; another number must exist in
    // estoquepreco.
    const qint64 tabelaPreco = TextoParaInteiro(TextoAparado(c, "tabelapreco"));
    if (tabelaPreco != 0 &&
        BuscarCampo("estoquepreco", rede, "tabelacodigo", QString::number(tabelaPreco), "tabelacodigo")
            .isEmpty())
        return RecusaCliente{"código de tabela de preço de estoque não encontrada !!!",
                             "Condições Comerciais", "tabelapreco"};
    // The rows ending in true concern companies. With clienteinscricaoestadualobriga on, an empty
    // state registration passes while cgc is empty and is refused once cgc is filled.
    const Obrigatorio maisAinda[] = {
        {"cep", "clientecepobriga", "Endereço", "CEP não pode ficar em Branco."},
        {"inscricaoestadual", "clienteinscricaoestadualobriga", "Dados Complementares",
         "Inscrição Estadual não pode ficar em Branco.", true},
        {"inscricaomunicipal", "clienteinscricaomunicipalobriga", "Dados Complementares",
         "Inscrição Municipal não pode ficar em Branco.", true},
        {"foneresidencial", "clientetelefoneresidencialobriga", "Dados Complementares",
         "Telefone Residêncial não pode ficar em Branco."},
        {"fonecomercial", "clientetelefonecomercialobriga", "Dados Complementares",
         "Telefone Comercial não pode ficar em Branco.", true},
        {"celular", "clientecelularobriga", "Dados Complementares",
         "Celular não pode ficar em Branco, definido na configuração."},
        {"whatsapp", "clientewhatsappobriga", "Redes Sociais",
         "WhatsApp não pode ficar em Branco, definido na configuração."},
        {"celularcob", "clientecelularcobrancaobriga", "Cobrança",
         "celular cobrança não pode ficar em Branco, definido na configuração."},
    };
    // The setting is asked last, so it is consulted only for a field that is empty and applies to
    // this customer.
    for (const auto& o : maisAinda)
        if (TextoAparado(c, o.campo).isEmpty() && (!o.soComCnpj || !cgc.isEmpty()) && ligada(o.chave))
            return RecusaCliente{o.mensagem, o.pagina, o.campo};
    // ValidarEmail shows its own message: the window only shows the page and the box.
    if (!ValidarEmail(TextoAparado(c, "email1"), ligada("clienteemailcobrancalobriga")))
        return RecusaCliente{{}, "Cobrança", "email1", "OK", true};
    if (TextoAparado(c, "fonecobranca").isEmpty() && ligada("clientetelefonecobrancaobriga"))
        return RecusaCliente{"Telefone de cobrança não pode ficar em Branco, definido na configuração.",
                             "Cobrança", "fonecobranca"};
    const QString email = TextoAparado(c, "email");
    if (!ValidarEmail(email, ligada("clienteemailobriga")))
        return RecusaCliente{{}, "Endereço", "email", "OK", true};
    // Repeated addresses are refused unless clienteemailigual is on. The branch below can only
    // concern a blank address, since a filled one with repeats allowed fails its first condition.
    if (!email.isEmpty() && !ligada("clienteemailigual")) {
        QString sql = "select fantasia from cliente where email=" + ColocarAspas(email);
        if (!recno.isEmpty())
            sql += " and recno<>" + ColocarAspas(recno);
        const QString outro = PrimeiroCampoSql(sql + " limit 1", rede);
        if (!outro.isEmpty())
            return RecusaCliente{
                "cliente [" + outro +
                    "] já tem esse email cadastrado e não é permitido repetir email definido na "
                    "configuração !!!",
                "Endereço", "email"};
    } else if (email.isEmpty() && ligada("clientealertaemail")) {
        // Only the answer "SIM" stops the save and leads to the e-mail box; with another answer
        // the remaining checks go on and the address stays blank.
        if (MostrarMensagem(NomeUsuario +
                                ", O email está em branco, precisamos dessa informação, gostaria de "
                                "preencher ?",
                            "Responda-me", "?", {.cor = Amarelo}) == "SIM")
            return RecusaCliente{{}, "Endereço", "email", "OK", true};
    }
    const QString preco = TextoAparado(c, "preco");
    if (!preco.isEmpty()) {
        if (!QString("01234").contains(preco))
            return RecusaCliente{"Tipo de Preço do Cliente só pode ser (0,1,2,3 ou 4) !!!",
                                 "Condições Comerciais", "preco"};
        // Zero is accepted as input but stored as null, so a customer without a price type has one
        // form in the table and not two.
        if (preco == "0")
            c.fieldByName("preco").clear();
    }
    // Blank is allowed here, since the setting that requires it was tested above; a filled
    // activity must exist in the atividad table.
    const QString atividade = TextoAparado(c, "atividade");
    if (!atividade.isEmpty() && BuscarCampo("atividad", rede, "atividade", atividade, "atividade").isEmpty())
        return RecusaCliente{"Atividade não Cadastrado na Tabela de Atividade.", {}, "atividade"};
    if (TextoAparado(c, "planosaude").isEmpty() && ligada("clienteconvenioobriga"))
        return RecusaCliente{"o Plano de Saúde deve ser Preenchido. Verifique !!!, " + Sufixo, "Clínica",
                             "planosaude"};
    if (TextoAparado(c, "dentista").isEmpty() && ligada("clientedoutorobriga"))
        return RecusaCliente{"o Dentista / Médico deve ser Preenchido. Verifique !!!, " + Sufixo, "Clínica",
                             "dentista"};
    // Codes must be unique except in Zuzuverida modules, where this whole block, including the
    // suggestion of a new code, is skipped.
    if (!TextoAparado(c, "codigo").isEmpty() && !ctx.modulo.contains("Zuzuverida")) {
        // Reads the field anew on each call instead of capturing its text, so the second call
        // tests the replacement code. It returns the trade name of another row with the code, or
        // empty when the code is free.
        const auto outroComCodigo = [&]() {
            QString sql =
                "select fantasia from cliente where codigo=" + ColocarAspas(TextoAparado(c, "codigo"));
            if (!recno.isEmpty())
                sql += " and recno<>" + ColocarAspas(recno);
            return PrimeiroCampoSql(sql + " limit 1", rede);
        };
        QString outro = outroComCodigo();
        if (!outro.isEmpty() && ligada("SugiraCodigoCliente")) {
            // A taken code is replaced without asking when the setting allows it. If ProximoCodigo
            // gives 58 and nobody has it, the row is saved with 58; if 58 is taken too, the save
            // is refused and names its holder.
            c.fieldByName("codigo").setAsString(ProximoCodigo("cliente", empresa, {}));
            outro = outroComCodigo();
        }
        if (!outro.isEmpty())
            return RecusaCliente{"código já Cadastrado no cliente [" + outro + "] !!!",
                                 "Dados Complementares", "codigo", "ERRO"};
    }
    if (ligada("clientehoratecnicaobriga") && c.fieldByName("precohora").asFloat() == 0)
        return RecusaCliente{
            "foi definido na configuração que é obrigatório preencher o valor da hora técnica !!!",
            "Condições Comerciais", "precohora", "ERRO"};
    // A Tarvel row without a payment form was already refused above under the same setting, so
    // this one serves the other modules.
    if (ligada("clienteformapagobriga") && formaPag.isEmpty())
        return RecusaCliente{obrigaForma, "Condições Comerciais", "formapagamento", "ERRO"};
    if (!formaPag.isEmpty() && !ValidarFormaPagamento(formaPag))
        return RecusaCliente{{}, "Condições Comerciais", "formapagamento", "OK", true};
    // The birthday is derived from the birth date as day and month, so 7 March 1980 gives "07/03",
    // the same text MontarFiltroCliente compares with. Without a birth date, a birthday typed by
    // hand is left as it is.
    if (Field& nascimento = c.fieldByName("nascimento");
        !nascimento.isNull() && nascimento.asDate().isValid())
        c.fieldByName("aniversario").setAsString(nascimento.asDate().toString("dd/MM"));
    // The parent company is kept as a trade name, not as a recno, so it must match the fantasia of
    // some customer; PassosRenomearCliente updates this column when that name changes.
    const QString matriz = TextoAparado(c, "matriz");
    if (!matriz.isEmpty() && BuscarCampo("cliente", nullptr, "fantasia", matriz, "recno").isEmpty())
        return RecusaCliente{"empresa matriz não existe !!!", "Endereço", "matriz"};
    // A clone's CPF and CNPJ were copied, never typed, so their repeat rule never ran: the clone's
    // save is where it meets them, as if typed. Other rows passed it when their numbers were typed.
    if (!recno.isEmpty() && BuscarCampo("cliente", rede, "recno", recno, "fantasia") == NomeClone) {
        // The condition above reads the name stored in the table, not the one in `c`, so a clone
        // is still recognised after the user has typed its new name. Once saved under that name,
        // the row no longer comes this way.
        if (auto r = VerificarCpfCliente(TextoAparado(c, "cpf"), recno, ligada("clientepermitecpfigual")))
            return r;
        if (auto r = VerificarCnpjCliente(TextoAparado(c, "cgc"), recno, ligada("clientepermitecnpjigual")))
            return r;
    }
    return std::nullopt;
}

// Reads the due date and credit limit from the table, not from the row being edited. Call it
// before the save writes: afterwards old and new would be equal and RegistrarGravacaoCliente would
// log no change. A blank recno, a failed query or a row not found gives empty values.
ValoresAntigosCliente ValoresGravadosCliente(const QString& recno)
{
    if (recno.trimmed().isEmpty())
        return {};
    Dataset ds;
    if (!AbrirSql(ds, &QvDbGlobal().Rede,
                  "select vencimento,limitecredito from cliente where recno=" + ColocarAspas(recno)) ||
        ds.isEmpty())
        return {};
    return {ds.fieldByName("vencimento").asString(), ds.fieldByName("limitecredito").asString()};
}

// Compares the row with the values ValoresGravadosCliente returned and writes one log line per
// change, plus one for a new customer. The comparison is between texts, so it follows the way the
// field is written out and not its numeric value.
void RegistrarGravacaoCliente(Dataset& c, const ValoresAntigosCliente& antigos, bool inclusao)
{
    // Written inside the save's unit: a save that fails leaves none of its lines.
    const QString nome = c.fieldByName("fantasia").asString();
    const QString vencimento = c.fieldByName("vencimento").asString();
    const QString limite = c.fieldByName("limitecredito").asString();
    if (vencimento != antigos.vencimento)
        GravarLogNaUnidade(QvDbGlobal().Rede, "Alteração Cliente",
                           "Alterado Vencimento do Cliente (" + nome + ") de (" + antigos.vencimento +
                               ") para (" + vencimento + ") !!!!");
    if (limite != antigos.limite)
        GravarLogNaUnidade(QvDbGlobal().Rede, "Alteração Cliente",
                           "Alterado Limite de Crédito do Cliente [" + nome + "] de [" + antigos.limite +
                               "] para [" + limite + "] !!!!");
    // Comes in addition to the lines above: a new customer with limit 500 and empty old values
    // logs the change from [] to [500] and then its inclusion.
    if (inclusao)
        GravarLogNaUnidade(QvDbGlobal().Rede, "Inclusão de Clientes",
                           "Incluído cliente " + nome + " Vencimento=" + vencimento + " Limite=" + limite);
}

std::vector<PassoRenomeacao> PassosRenomearCliente(const QString& antigo, const QString& novo)
{
    struct Alvo
    {
        const char* tabela;
        const char* coluna;
        const char* tipo;  // the condition on Tipo, or empty
        const char* aviso; // the notice of its group, or empty
    };
    static const char* const Dental =
        "[ 5 / 12 ] Alterando Cliente no Dental Nivaro. Aguarde um Instante !!!";
    // The order is both the order of execution and that of the notice numbers, and rows that share
    // a notice must stay adjacent to form one group. The Tipo condition limits which rows change:
    // in recpag, type 1, labelled "Contas a Pagar" in VerificarExclusaoCliente, keeps its name,
    // while types 2 and 4, receivable and received, are renamed.
    static const Alvo alvos[] = {
        {"recpag", "cliente", "Tipo in ('2','3','4','8')",
         "[ 1 / 12 ] Alterando Cliente no Financeiro. Aguarde um Instante !!!"},
        {"hstconta", "cliente", "Tipo in ('2','3','4')",
         "[ 2 / 12 ] Alterando Cliente no Histórico do Financeiro. Aguarde um Instante !!!"},
        {"venda", "cliente", "Tipo not in ('2','9','4','8')",
         "[ 3 / 12 ] Alterando Cliente em Vendas. Aguarde um Instante !!!"},
        {"os", "cliente", "", "[ 4 / 12 ] Alterando Cliente em Ordem de Servico. Aguarde um Instante !!!"},
        {"clientefidelidade", "fantasia", "",
         "[ 5 / 12 ] Alterando Cliente bônus fidelidade. Aguarde um Instante !!!"},
        {"radiog", "cliente", "", Dental},
        {"fotorad", "cliente", "", Dental},
        {"segunda", "paciente", "", Dental},
        {"terca", "paciente", "", Dental},
        {"quarta", "paciente", "", Dental},
        {"quinta", "paciente", "", Dental},
        {"sexta", "paciente", "", Dental},
        {"sabado", "paciente", "", Dental},
        {"domingo", "paciente", "", Dental},
        {"producao", "cliente", "", "[ 6 / 12 ] Alterando Cliente em Produção. Aguarde um Instante !!!"},
        {"prodhst", "cliente", "",
         "[ 7 / 12 ] Alterando Cliente em Histórico de Produção. Aguarde um Instante !!!"},
        {"veiculos", "cliente", "",
         "[ 8 / 12 ] Alterando Veículos em Ordem de Servico. Aguarde um Instante !!!"},
        {"movihst", "cliente", "Tipo not in ('2','9','4','8')",
         "[ 9 / 12 ] Alterando Cilente em Histórico de Movimento. Aguarde um Instante !!!"},
        {"oshst", "cliente", "",
         "[ 10 / 12 ] Alterando Cliente em Histórico Ordem de Servico. Aguarde um Instante !!!"},
        {"cliente", "pai", "", ""},
        {"cliente", "mae", "", ""},
        {"cliente", "matriz", "", ""},
        {"contat", "Fantasia", "",
         "[ 11 / 12 ] Alterando Cliente em Contato Comercial. Aguarde um Instante !!!"},
        {"vendedor", "Cliente", "", "[ 12 / 12 ] Alterando Cliente em Vendedor. Aguarde um Instante !!!"},
    };
    std::vector<PassoRenomeacao> passos = PassosRenomearClienteZuzuverida(antigo, novo);
    // Marks where the Zuzuverida steps end, so the first statement built here opens its own group
    // instead of joining the last of theirs.
    const size_t proprios = passos.size();
    // The weekday tables are considered only when radiog has rows; it is looked up once here
    // instead of for each of the seven.
    const bool agenda = TabelaComLinhas("radiog", "cliente");
    for (const auto& a : alvos) {
        const QString tabela = a.tabela;
        // Among the targets, only the weekday tables name their column "paciente", so the column
        // is enough to tell them apart.
        const bool semanal = QString(a.coluna) == "paciente";
        // Leaves out tables that are absent or empty, whose update would fail or change nothing.
        // The cliente table skips this test, so its pai, mae and matriz columns are always
        // updated.
        if (tabela != "cliente" && ((semanal && !agenda) || !TabelaComLinhas(tabela, a.coluna)))
            continue;
        // Renaming A to B in os gives: update os set cliente='B' where cliente='A'. For venda, the
        // Tipo condition is then added with "and".
        QString s = "update " + tabela + " set " + a.coluna + "=" + ColocarAspas(novo) + " where " +
                    a.coluna + "=" + ColocarAspas(antigo);
        if (*a.tipo)
            s += QString(" and ") + a.tipo;
        // Tables that share a notice run as one group under it.
        if (passos.size() == proprios || passos.back().aviso != a.aviso)
            passos.push_back({a.aviso, {}});
        // Only the last group is compared, so radiog, fotorad and the weekday tables end up
        // together, and the three cliente columns form one group with an empty notice.
        passos.back().sql << s;
    }
    return passos;
}

// The same statements as a flat list, without the notices; nothing is executed.
QStringList SqlRenomearCliente(const QString& antigo, const QString& novo)
{
    return SqlDosPassos(PassosRenomearCliente(antigo, novo));
}

// Does nothing when either name is blank, which covers a new customer with no old name, or when
// they are identical. The comparison is case-sensitive, so going from "Ana" to "ANA" does update
// the tables.
void RenomearCliente(const QString& antigo, const QString& novo)
{
    if (antigo.trimmed().isEmpty() || novo.trimmed().isEmpty() || antigo == novo)
        return;
    // Inside the save's transaction: one statement that fails undoes the row and every rename
    // before it together.
    ExecutarRenomeacao(PassosRenomearCliente(antigo, novo));
}

// Returns an empty text when nothing found here blocks the deletion, otherwise the message for the
// first use found. It deletes nothing itself.
QString VerificarExclusaoCliente(const QString& recno, const QString& fantasia)
{
    Connection* rede = &QvDbGlobal().Rede;
    if (!BuscarCampo("cliente", rede, "pai", fantasia, "recno").isEmpty())
        return "Impossível excluir. Registro usado na filiação [Pai] de [" + fantasia + "] !!!";
    if (!BuscarCampo("cliente", rede, "mae", fantasia, "recno").isEmpty())
        return "Impossível excluir. Registro usado na filiação [Mãe] de [" + fantasia + "] !!!";
    // This table is searched by the customer's recno, while the other checks here search by trade
    // name; passing the wrong one would find no match.
    if (TabelaComLinhas("otica", "cliente") &&
        !BuscarCampo("otica", rede, "cliente", recno, "recno").isEmpty())
        return "Impossível excluir. Registro usado em Ótica - registro de mediçoes de óculos !!!";
    for (const char* tabela : {"venda", "os"}) {
        if (!TabelaComLinhas(tabela, "cliente"))
            continue;
        Dataset ds;
        if (LocalizarRegistro(ds, rede, tabela, "cliente", fantasia, "numero"))
            return "Impossível excluir. Registro usado em movimentação de estoque [" +
                   ds.fieldByName("numero").asString() + " !!!";
    }
    // Unlike the checks above, this one gathers every blocking entry before answering. Type 2 with
    // document 100 and type 4 with document 101 give "(Contas a Receber [100])(Contas Recebidas
    // [101])". Rows with a type outside the map do not block.
    if (TabelaComLinhas("recpag", "cliente")) {
        static const QMap<QString, QString> tipos = {
            {"1", "(Contas a Pagar ["},   {"2", "(Contas a Receber ["},  {"3", "(Contas Pagas ["},
            {"4", "(Contas Recebidas ["}, {"5", "(Comissões a Pagar ["}, {"6", "(Comissões Pagas ["},
        };
        Dataset ds;
        QString lista;
        if (AbrirSql(ds, rede, "select Tipo,documento from recpag where cliente=" + ColocarAspas(fantasia)))
            for (ds.first(); !ds.eof(); ds.next())
                if (tipos.contains(ds.fieldByName("Tipo").asString().trimmed()))
                    lista += tipos.value(ds.fieldByName("Tipo").asString().trimmed()) +
                             ds.fieldByName("documento").asString() + "])";
        if (!lista.isEmpty())
            return "Impossível Excluir. Registro Usado em " + lista + " !!!";
    }
    return {};
}

// Turns the filter panel into two results built side by side: the SQL condition, without "where",
// and the description shown on listings. A new criterion normally has to feed both, and their
// order sets the order of the description.
FiltroClienteMontado MontarFiltroCliente(const CriteriosCliente& k)
{
    using Modo = FiltroCadastro::Modo;
    FiltroCadastro filtro;
    QString descricao;
    // Every typed value goes through ColocarAspas or PadraoLike: a quote, a backslash or a
    // LIKE wildcard finds that very character.
    const auto texto = [&](const QString& coluna, const QString& valor, Modo modo, const QString& rotulo) {
        // A blank box adds neither a condition nor a description. Otherwise Igual compares the
        // whole value and the other modes use LIKE with the pattern that PadraoLike builds, quotes
        // included.
        if (valor.trimmed().isEmpty())
            return;
        filtro.adicionarCondicao(
            coluna + (modo == Modo::Igual ? "=" + ColocarAspas(valor) : " like " + PadraoLike(valor, modo)),
            {});
        descricao += "(" + rotulo + "=" + valor + ")";
    };
    texto("id_cliente", k.id, Modo::Igual, "Id");
    // Only the description is written here, with three letters per company: "LOJA" and "MATRIZ"
    // give "(Emp=LOJMAT)". The condition is built near the end.
    if (!k.empresasMarcadas.isEmpty()) {
        descricao += "(Emp=";
        for (const QString& e : k.empresasMarcadas)
            descricao += e.left(3);
        descricao += ")";
    }
    texto("Fantasia", k.fantasia, Modo::Comeca, "Nome");
    texto("nome", k.razao, Modo::Comeca, "Nome");
    texto("TipoCli", k.tipoCliente, Modo::Comeca, "Tipo Cliente");
    texto("ativo", k.ativo, Modo::Igual, "Ativo");
    texto("apelido", k.contato, Modo::Comeca, "Contato");
    texto("Cpf", k.cpf, Modo::Comeca, "CPF");
    texto("facebook", k.facebook, Modo::Comeca, "facebook");
    texto("whatsapp", k.whatsapp, Modo::Comeca, "whatsapp");
    texto("twitter", k.twitter, Modo::Comeca, "twitter");
    texto("PlanoSaude", k.planoSaude, Modo::Comeca, "Plano");
    texto("Zona", k.zona, Modo::Comeca, "Zona");
    if (!k.codigo.trimmed().isEmpty()) {
        // The code ends with the text: a '%' before it and none after.
        QString padrao = PadraoLike(k.codigo, Modo::Contem);
        // The position counts on the closing quote being last and the '%' just before it: '%15%'
        // has six characters, so index 4 goes and '%15' remains, which finds "0015" but not "150".
        padrao.remove(padrao.size() - 2, 1);
        filtro.adicionarCondicao("Codigo like " + padrao, {});
        descricao += "(Codigo=" + k.codigo + ")";
    }
    texto("Extra1", k.extra1, Modo::Comeca, k.rotuloExtra1);
    texto("Extra2", k.extra2, Modo::Comeca, k.rotuloExtra2);
    if (!k.telefone.trimmed().isEmpty()) {
        const QString padrao = PadraoLike(k.telefone, Modo::Contem);
        // The parentheses hold the two phone columns together; without them the "or" would escape
        // the conditions joined to it.
        filtro.adicionarCondicao("(FoneComercial like " + padrao + " or FoneResidencial Like " + padrao + ")",
                                 {});
        descricao += "(FoneCom=" + k.telefone + ")";
    }
    texto("CGC", k.cnpj, Modo::Comeca, "CGC");
    texto("Bairro", k.bairro, Modo::Comeca, "Bairro");
    texto("Email", k.email, Modo::Comeca, "Email");
    texto("Vendedor", k.vendedor, Modo::Comeca, "Vendedor");
    texto("Indicacao", k.indicacao, Modo::Comeca, "Indicador");
    texto("ciente", k.midia, Modo::Comeca, "Mídia Indica");
    texto("Atividade", k.atividade, Modo::Comeca, "Atividade");
    texto("Cidade", k.cidade, Modo::Comeca, "Cidade");
    texto("UF", k.uf, Modo::Igual, "UF");
    // Both person kinds ticked means neither.
    if (k.pessoaFisica != k.pessoaJuridica) {
        // The kind of person is read from the CNPJ column alone: empty means a person, filled
        // means a company. The CPF plays no part.
        filtro.adicionarCondicao(k.pessoaFisica ? "CGC=''" : "CGC<>''", {});
        descricao += k.pessoaFisica ? "(Pessoa Física)" : "(Pessoa Jurídica)";
    }
    // Both date limits are inclusive and independent, so one may be given without the other. The
    // SQL uses year-month-day, while the description uses the day-first form.
    if (k.desde && k.desde->isValid()) {
        filtro.adicionarCondicao("ClienteDesde>=" + ColocarAspas(k.desde->toString("yyyy-MM-dd")), {});
        descricao += "(Desde>=" + k.desde->toString("dd/MM/yyyy") + ")";
    }
    if (k.ate && k.ate->isValid()) {
        filtro.adicionarCondicao("ClienteDesde<=" + ColocarAspas(k.ate->toString("yyyy-MM-dd")), {});
        descricao += "(Desde<=" + k.ate->toString("dd/MM/yyyy") + ")";
    }
    // Accepts just two numbers around a slash, within 1 to 31 and 1 to 12. It does not check the
    // length of the month, so 31/02 is a valid limit.
    const auto diaMes = [](const QString& t, int& d, int& m) {
        const QStringList p = t.split('/');
        bool ok1 = false, ok2 = false;
        if (p.size() == 2) {
            d = p[0].toInt(&ok1);
            m = p[1].toInt(&ok2);
        }
        return ok1 && ok2 && d >= 1 && d <= 31 && m >= 1 && m <= 12;
    };
    int d1 = 0, m1 = 0, d2 = 0, m2 = 0;
    // Both ends must be valid, otherwise the birthday criterion is ignored. The column holds
    // "dd/MM" text, which does not sort by date, so the range is spelled out day by day.
    if (diaMes(k.aniversarioInicio, d1, m1) && diaMes(k.aniversarioFim, d2, m2)) {
        QStringList termos;
        // The first month starts at d1, the last ends at d2, and months between run to 31. From
        // 30/01 to 02/02 the terms are 30/01, 31/01, 01/02 and 02/02; from 20/12 to 05/01 the loop
        // never runs.
        for (int m = m1; m <= m2; ++m)
            for (int d = (m == m1 ? d1 : 1); d <= (m == m2 ? d2 : 31); ++d)
                termos << QString("Aniversario='%1/%2'").arg(d, 2, 10, QChar('0')).arg(m, 2, 10, QChar('0'));
        // A range that ends before it starts finds nobody rather than breaking the statement.
        filtro.adicionarCondicao(termos.isEmpty() ? "(1=0)" : "(" + termos.join(" or ") + ")", {});
    }
    // Ticked companies become an "or" list in parentheses. With none ticked, a company condition
    // is added only when the visible companies differ from the group's; when they are the same,
    // the list is not limited by company.
    QString empresas;
    if (!k.empresasMarcadas.isEmpty()) {
        QStringList termos;
        for (const QString& e : k.empresasMarcadas)
            termos << "Empresa=" + ColocarAspas(e);
        empresas = "(" + termos.join(" or ") + ")";
    } else if (k.empresasVisiveis != k.empresasGrupo) {
        empresas = "Empresa='x1.#3bz'";
    }
    // The filter's text begins with "where ", which is cut off here because SqlListaCliente writes
    // its own.
    QString condicao = filtro.vazio() ? QString() : filtro.condicao().mid(QString("where ").size());
    // An empty condition must stay empty: adding the clone's term would make it the only filter
    // and hide every other customer. It also leads SqlListaCliente to its branch limited to 100
    // rows.
    if (condicao.isEmpty() && empresas.isEmpty())
        return {{}, descricao};
    condicao = condicao.isEmpty() ? empresas : empresas.isEmpty() ? condicao : condicao + " and " + empresas;
    // "and" binds tighter than "or", so the clone's row is listed whatever the filter says, and a
    // clone just made stays in sight until it gets its own name.
    return {condicao + " or (fantasia=" + ColocarAspas(NomeClone) + ")", descricao};
}

// With a condition, every match is listed and `legenda` is left untouched. Without one, the
// caption is set from `total` and the list may be cut. `condicao` and `ordem` go into the
// statement as they are, so they must already be valid SQL.
QString SqlListaCliente(const QString& condicao, const QString& ordem, int total, QString& legenda)
{
    if (!condicao.isEmpty())
        return "select * from cliente where " + condicao + " order by " + ordem;
    legenda = QString::number(total) + " Cliente(s)";
    QString sql = "select * from cliente order by " + ordem;
    // Exactly 100 customers are shown in full; with 250 the caption reads "250 Cliente(s) Mostrado
    // apenas 100 - Use Filtro" and the first 100 in the given order are read.
    if (total > 100) {
        legenda += " Mostrado apenas 100 - Use Filtro";
        sql += " limit 0,100";
    }
    return sql;
}

// Copies the current customer to a new row named NomeClone, in one transaction with the correction
// of the copied fields. True means the clone exists and awaits its own name; the clone's save in
// VerificarCliente then runs the CPF and CNPJ repeat rules.
bool ClonarCliente(Dataset& cliente)
{
    Connection& rede = QvDbGlobal().Rede;
    return RunInTransaction(rede, [&] {
        // Only one unnamed clone may exist, since the updates below and the filter find it by this
        // name alone. False tells the caller that an earlier one is still waiting.
        if (!BuscarCampo("cliente", &rede, "fantasia", NomeClone, "recno").isEmpty())
            return false;
        // A copy that failed halfway (the message was shown) leaves nothing behind.
        if (!ClonarRegistro(cliente, &rede, "cliente", "fantasia", NomeClone, {}, {}, "1", "update"))
            Abort();
        // The clone counts as a customer from today, not from the date of the one it was copied
        // from.
        const QDate hoje = DataServidor.isValid() ? DataServidor : QDate::currentDate();
        // The participant code names one party in the fiscal files: the clone's save draws its
        // own rather than keep the copied one, which two customers would then share.
        rede.execute("update cliente set clientedesde=" + ColocarAspas(hoje.toString("yyyy-MM-dd")) +
                     ",codigoparticipante=null where fantasia=" + ColocarAspas(NomeClone));
        return true;
    });
}
