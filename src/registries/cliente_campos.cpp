#include "registries/cliente_campos.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/net/consulta_cep.h"
#include "core/net/servicos_rede.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "platform/sql/dataset.h"

namespace {

bool DigitosZerados(const QString& texto)
{
    for (const QChar c : texto)
        if (c.isDigit() && c != '0')
            return false;
    return true;
}

// The name of another customer (another recno) holding this value in the column, or empty.
QString OutroClienteCom(const QString& coluna, const QString& valor, const QString& recno)
{
    QString sql = "select fantasia from cliente where " + coluna + "=" + ColocarAspas(valor);
    if (!recno.trimmed().isEmpty())
        sql += " and recno<>" + ColocarAspas(recno);
    return PrimeiroCampoSql(sql + " limit 1", &QvDbGlobal().Rede);
}

bool PaisBrasil()
{
    return Pais.trimmed().toUpper() == "BRASIL";
}

const QString PaginaComplemento = "Dados Complementares";

} // namespace

QString CodigoClienteDigitado(const QString& texto)
{
    if (texto.isEmpty())
        return {};
    for (const QChar c : texto)
        if (!c.isDigit() && c != '\\' && c != '/')
            return MaiusculasSql(texto);
    const QString digitos = SomenteNumeros(texto);
    // Only slashes: nothing to keep.
    if (digitos.isEmpty())
        return {};
    return ZerosEsquerda(TextoParaInteiro(digitos), 10);
}

QString CnpjDigitado(const QString& texto)
{
    if (texto.trimmed().toUpper() == "ISENTO")
        return texto;
    for (const QChar c : texto)
        if (c.isDigit())
            return texto;
    return {};
}

bool PodeDigitarCampoProtegido(const QString& colunaDada, bool inclusao, bool temDireito)
{
    if (temDireito)
        return true;
    const QString coluna = colunaDada.toLower();
    if (coluna == "limitecredito")
        return false;
    return inclusao;
}

std::optional<RecusaCliente> VerificarCpfCliente(const QString& cpf, const QString& recno, bool permiteIgual)
{
    if (DigitosZerados(SomenteNumeros(cpf)) || !PaisBrasil())
        return std::nullopt;
    if (!ValidarCpf(cpf))
        return RecusaCliente{"dígito Verificador do CPF Incorreto. Verifique !!!", PaginaComplemento, "cpf"};
    const QString outro = OutroClienteCom("cpf", cpf, recno);
    if (outro.isEmpty())
        return std::nullopt;
    const QString texto = "CPF de Número [ " + cpf + " ] já existe para o Cliente [ " + outro + " ]";
    if (permiteIgual) {
        if (MostrarMensagem(NomeUsuario + ", " + texto + " confirma ?", "Responda-me", "?",
                            {.cor = Amarelo}) == "SIM")
            return std::nullopt;
        return RecusaCliente{{}, PaginaComplemento, "cpf", "OK", true};
    }
    return RecusaCliente{texto + " impossível duplicar !!!", PaginaComplemento, "cpf", "ERRO", false, true};
}

std::optional<RecusaCliente> VerificarCnpjCliente(const QString& cnpj, const QString& recno,
                                                  bool permiteIgual)
{
    if (DigitosZerados(SomenteNumeros(cnpj)) || !PaisBrasil())
        return std::nullopt;
    if (!ValidarCnpj(cnpj))
        return RecusaCliente{"Dígito Verificador do CNPJ Incorreto. Verifique !!!", PaginaComplemento, "cgc"};
    const QString outro = OutroClienteCom("cgc", cnpj, recno);
    if (outro.isEmpty())
        return std::nullopt;
    if (permiteIgual) {
        if (MostrarMensagem(NomeUsuario + ", CNPJ de Número [ " + cnpj + " ]  já existe para o Cliente [" +
                                outro + " ] Gostria de criar mesmo assim ?",
                            "Atenção", "?", {.cor = Amarelo}) == "SIM") {
            GravarLog("Duplicidade Cadastro",
                      "O usuário " + NomeUsuario + " confirmou a duplicidade do CNPJ[" + cnpj + "] ");
            return std::nullopt;
        }
        return RecusaCliente{{}, PaginaComplemento, "cgc", "OK", true};
    }
    return RecusaCliente{"CNPJ de Número [ " + cnpj + " ] já existe para o Cliente [ " + outro +
                             " ] impossível duplicar !!!",
                         PaginaComplemento,
                         "cgc",
                         "ERRO",
                         false,
                         true};
}

std::optional<RecusaCliente> VerificarVencimentoCliente(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const int dia = texto.trimmed().toInt(&ok);
    if (ok && dia >= 1 && dia <= 31)
        return std::nullopt;
    return RecusaCliente{"dia do vencimento não pode ser menor ou igual a Zero e não pode ser maior que 31, "
                         "coloque branco se quizer anular o campo !!!",
                         "Condições Comerciais",
                         "vencimento",
                         "ERRO",
                         false,
                         true};
}

std::optional<RecusaCliente> VerificarCodigoParticipante(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (ok && n > 0)
        return std::nullopt;
    return RecusaCliente{"o código do participante só pode ser numerico inteiro !!!", "Fiscal",
                         "codigoparticipante"};
}

QString DescricaoEstadoDaUf(const QString& uf)
{
    if (uf.trimmed().isEmpty())
        return {};
    return BuscarCampo("estado", &QvDbGlobal().Rede, "codigo", uf, "descricao");
}

QString UfDoEstado(const QString& descricao)
{
    if (descricao.trimmed().isEmpty())
        return {};
    return BuscarCampo("estado", &QvDbGlobal().Rede, "descricao", descricao, "codigo");
}

QString DescricaoTabelaPreco(const QString& tabelaCodigo)
{
    if (TextoParaInteiro(tabelaCodigo) == 0)
        return {};
    return PrimeiroCampoSql("select descricao from estoquepreco where tabelacodigo=" +
                                ColocarAspas(QString::number(TextoParaInteiro(tabelaCodigo))) +
                                " and trim(coalesce(descricao,''))<>'' limit 1",
                            &QvDbGlobal().Rede);
}

QString DescricaoConvenio(const QString& idConvenio)
{
    if (idConvenio.trimmed().isEmpty())
        return {};
    return PrimeiroCampoSql("select descricao from descconvenio where id_convenio=" +
                                ColocarAspas(idConvenio) + " and trim(coalesce(descricao,''))<>'' limit 1",
                            &QvDbGlobal().Rede);
}

void RegistrarMudancaAtividade(Dataset& cliente, const QString& nova)
{
    if (cliente.state() != Dataset::State::Edit)
        return;
    const QString recno = cliente.fieldByName("recno").asString();
    const QString gravada = BuscarCampo("cliente", &QvDbGlobal().Rede, "recno", recno, "atividade");
    if (gravada.trimmed() == nova.trimmed())
        return;
    GravarLog("Alteração de Atividade", "Alteração de Atividade cliente " +
                                            cliente.fieldByName("fantasia").asString() + " para " + nova);
}

EnderecoCep ProcurarCep(const QString& cepDado)
{
    EnderecoCep e;
    const QString cep = cepDado.trimmed();
    if (cep.isEmpty())
        return e;
    Connection* rede = &QvDbGlobal().Rede;
    Dataset ds;
    if (LocalizarRegistro(ds, rede, "cep", "cep", cep, "cep,bairro,tipologradouro,logradouro,uf,cidade")) {
        e.achado = true;
        e.cep = ds.fieldByName("cep").asString();
        e.bairro = ds.fieldByName("bairro").asString().trimmed();
        e.tipologradouro = ds.fieldByName("tipologradouro").asString().trimmed();
        e.logradouro = ds.fieldByName("logradouro").asString().trimmed();
        e.uf = ds.fieldByName("uf").asString().trimmed();
        e.cidade = ds.fieldByName("cidade").asString().trimmed();
        return e;
    }
    // The shop's own table is asked first; the service only fills what it lacks.
    if (Servicos().enderecoCep.trimmed().isEmpty())
        return e;
    TCep resposta;
    TConsultaCep().Consultar(SomenteNumeros(cep), resposta);
    if (resposta.logradouro.trimmed().isEmpty())
        return e;
    e.achado = true;
    e.cep = cep;
    e.bairro = resposta.bairro.trimmed();
    e.logradouro = resposta.logradouro.trimmed();
    e.uf = resposta.uf.trimmed();
    e.cidade = resposta.cidade.trimmed();
    ExecutaSql("insert into cep (cep,bairro,logradouro,uf,cidade) values (" + ColocarAspas(cep.left(9)) +
                   "," + ColocarAspas(e.bairro.left(30)) + "," + ColocarAspas(e.logradouro.left(60)) + "," +
                   ColocarAspas(e.uf.left(2)) + "," + ColocarAspas(e.cidade.left(30)) + ")",
               rede);
    return e;
}

bool AplicarCepCliente(Dataset& c, Field& campoCep, const QString& texto)
{
    MostrarAlerta("Localizando CEP", 0);
    const EnderecoCep e = ProcurarCep(texto);
    MostrarAlerta({}, 0);
    if (!e.achado) {
        MostrarMensagem(NomeUsuario + ", não encontrei o CEP [" + texto +
                            "] na tabela de CEP assim que for possível faça o cadastro desse novo CEP !!!",
                        "Atenção", "OK", {.cor = Amarelo});
        campoCep.setAsString(texto);
        return false;
    }
    Connection* rede = &QvDbGlobal().Rede;
    if (!e.bairro.isEmpty() && BuscarCampo("bairro", rede, "bairro", e.bairro, "bairro").isEmpty())
        ExecutaSql("insert into bairro (bairro) VALUES (" + ColocarAspas(e.bairro) + ")", rede);
    if (!e.tipologradouro.isEmpty() &&
        BuscarCampo("logradouro", rede, "logradouro", e.tipologradouro, "logradouro").isEmpty())
        ExecutaSql("insert into logradouro (logradouro) VALUES (" + ColocarAspas(e.tipologradouro) + ")",
                   rede);
    campoCep.setAsString(texto);
    const QString atual = c.fieldByName("endereco").asString().trimmed();
    if (!atual.isEmpty() && atual != e.logradouro &&
        MostrarMensagem(NomeUsuario + ", já existe um endereço cadastrado [" + atual +
                            "] deseja substitur por [" + e.logradouro + "] ?",
                        "Responda-me", "?", {.cor = Amarelo}) != "SIM")
        return true;
    c.fieldByName("endereco").setAsString(e.logradouro);
    c.fieldByName("bairro").setAsString(e.bairro);
    c.fieldByName("logradouro").setAsString(e.tipologradouro);
    c.fieldByName("uf").setAsString(e.uf);
    c.fieldByName("cidade").setAsString(e.cidade);
    if (c.fieldByName("pais").asString().trimmed().isEmpty())
        c.fieldByName("pais").setAsString("BRASIL");
    return true;
}
