/*
 * Finds the address behind a CEP and fills a registry row with it. ProcurarCep reads the table
 * `cep` and falls back to the web service, storing what it learns; AplicarCep calls it, talks to
 * the user and writes the fields. The row is changed but not saved here, whereas the inserts into
 * the lookup tables go straight to the Rede connection.
 */
#include "registries/endereco_cep.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/net/consulta_cep.h"
#include "core/net/servicos_rede.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

EnderecoCep ProcurarCep(const QString& cepDado)
{
    EnderecoCep e;
    // The table is searched with the text as typed, only trimmed, while the service below receives
    // just the digits.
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
    // A reply with a city but no street counts as not found and is not stored.
    if (resposta.logradouro.trimmed().isEmpty())
        return e;
    e.achado = true;
    // The service path leaves `tipologradouro` empty, so AplicarCep then adds no street type and
    // blanks the row's `logradouro` column.
    e.cep = cep;
    e.bairro = resposta.bairro.trimmed();
    e.logradouro = resposta.logradouro.trimmed();
    e.uf = resposta.uf.trimmed();
    e.cidade = resposta.cidade.trimmed();
    // The cuts apply only to the stored row: a 70-character street is returned whole this time and
    // with 60 characters when the table answers later.
    ExecutaSql("insert into cep (cep,bairro,logradouro,uf,cidade) values (" + ColocarAspas(cep.left(9)) +
                   "," + ColocarAspas(e.bairro.left(30)) + "," + ColocarAspas(e.logradouro.left(60)) + "," +
                   ColocarAspas(e.uf.left(2)) + "," + ColocarAspas(e.cidade.left(30)) + ")",
               rede);
    return e;
}

bool AplicarCep(Dataset& c, Field& campoCep, const QString& texto, const QString& quando)
{
    MostrarAlerta("Localizando CEP", 0);
    const EnderecoCep e = ProcurarCep(texto);
    // The notice is replaced by an empty one before any message or question appears.
    MostrarAlerta({}, 0);
    if (!e.achado) {
        MostrarMensagem(NomeUsuario + ", não encontrei o CEP [" + texto + "] na tabela de CEP " + quando +
                            " faça o cadastro desse novo CEP !!!",
                        "Atenção", "OK", {.cor = Amarelo});
        // Only the CEP is stored; the address already in the row stays.
        campoCep.setAsString(texto);
        return false;
    }
    Connection* rede = &QvDbGlobal().Rede;
    // The lookup before each insert keeps repeated names out of the table. These inserts are not
    // part of the row's edit, so cancelling the row does not undo them.
    if (!e.bairro.isEmpty() && BuscarCampo("bairro", rede, "bairro", e.bairro, "bairro").isEmpty())
        ExecutaSql("insert into bairro (bairro) VALUES (" + ColocarAspas(e.bairro) + ")", rede);
    if (!e.tipologradouro.isEmpty() &&
        BuscarCampo("logradouro", rede, "logradouro", e.tipologradouro, "logradouro").isEmpty())
        ExecutaSql("insert into logradouro (logradouro) VALUES (" + ColocarAspas(e.tipologradouro) + ")",
                   rede);
    // The CEP is set before the question, so a user who keeps the old address still gets the new
    // CEP, and the result is still true.
    campoCep.setAsString(texto);
    const QString atual = c.fieldByName("endereco").asString().trimmed();
    // Only the street is compared, so a row with the same street but another district is
    // overwritten without asking.
    if (!atual.isEmpty() && atual != e.logradouro &&
        MostrarMensagem(NomeUsuario + ", já existe um endereço cadastrado [" + atual +
                            "] deseja substitur por [" + e.logradouro + "] ?",
                        "Responda-me", "?", {.cor = Amarelo}) != "SIM")
        return true;
    c.fieldByName("endereco").setAsString(e.logradouro);
    c.fieldByName("bairro").setAsString(e.bairro);
    // The column `logradouro` takes the street type, while the street's name goes to `endereco`.
    c.fieldByName("logradouro").setAsString(e.tipologradouro);
    c.fieldByName("uf").setAsString(e.uf);
    c.fieldByName("cidade").setAsString(e.cidade);
    if (c.fieldByName("pais").asString().trimmed().isEmpty())
        c.fieldByName("pais").setAsString("BRASIL");
    return true;
}
