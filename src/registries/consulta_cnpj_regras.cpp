/*
 * Asks a web service about a company by its CNPJ and copies the answer into a registry row.
 * ConsultarCnpjWeb builds the request from the address in EnderecoConsultaCnpj, downloads a
 * size-limited body and passes it to LerRespostaCnpj, then checks that the answer is about the
 * CNPJ asked. Refused replies and failed transfers leave as FalhaConsultaCnpj, with a text ready
 * to show the user. GravarDadosCnpj is a separate step that the caller runs on the returned data.
 */
#include "registries/consulta_cnpj_regras.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/net/curl_handle.h"
#include "platform/sql/dataset.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSettings>
#include <cmath>

// The ini file is read once, on the first call, so UnidadeSistema and PastaSistema must be set by
// then and later edits to the file go unnoticed. The result is a reference to the shared text:
// assigning to it changes the address of every later lookup.
QString& EnderecoConsultaCnpj()
{
    static QString endereco = [] {
        QSettings ini(UnidadeSistema + PastaSistema + "/servicos.ini", QSettings::IniFormat);
        return ini.value("cnpj/endereco", "https://receitaws.com.br").toString();
    }();
    return endereco;
}

DadosCnpj LerRespostaCnpj(const QByteArray& resposta)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(resposta, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw FalhaConsultaCnpj("Erro ao tentar o link secundário: \nA resposta do serviço não é válida (" +
                                erro.errorString() + ")");
    const QJsonObject o = doc.object();
    // A missing key, a null, a boolean or a nested object becomes an empty text, so an incomplete
    // reply is not an error in itself.
    const auto texto = [&o](const char* chave) {
        const QJsonValue v = o.value(chave);
        if (v.isString())
            return v.toString();
        if (!v.isDouble())
            return QString();
        // A number the service gives for a text (a CEP, a street number) keeps every digit: the
        // default six significant digits would turn 11010100 into "1.10101e+07".
        const double n = v.toDouble();
        // Below 1e15 a double still holds whole numbers exactly and the cast to qint64 cannot
        // overflow: 11010100 comes out as "11010100".
        if (std::trunc(n) == n && std::abs(n) < 1e15)
            return QString::number(qint64(n));
        return QString::number(n, 'g', QLocale::FloatingPointShortest);
    };
    const QString status = texto("status");
    // A reply without "status" gives an empty text here and is refused like any other status.
    if (status.toUpper() != "OK")
        throw FalhaConsultaCnpj("Erro ao tentar o link secundário: \nStatus: " + status +
                                "\nmenssagem: " + texto("message"));
    // The values are matched to the members of DadosCnpj by position. All are texts, so a
    // different order would still compile and put data in the wrong fields.
    return {texto("tipo"),   texto("nome"),        texto("fantasia"), texto("logradouro"),
            texto("numero"), texto("complemento"), texto("bairro"),   texto("municipio"),
            texto("uf"),     texto("cep"),         texto("situacao"), texto("cnpj")};
}

namespace {
// A company's reply is a few kilobytes; a peer that sends without end is cut off here rather
// than left to fill the memory.
constexpr qsizetype TamanhoMaximoRespostaCnpj = 1024 * 1024;
} // namespace

DadosCnpj ConsultarCnpjWeb(const QString& digitos)
{
    QString endereco = EnderecoConsultaCnpj().trimmed();
    // Trailing slashes are dropped so that the path added below starts with exactly one.
    while (endereco.endsWith('/'))
        endereco.chop(1);
    // An alphanumeric CNPJ is asked with its letters.
    const QByteArray url = (endereco + "/v1/cnpj/" + CnpjSemMascara(digitos)).toUtf8();
    const QByteArray agente = ("Zefra/" + VersaoSistema).toUtf8();
    LimitedBody corpo{{}, TamanhoMaximoRespostaCnpj};
    long status = 0;
    try {
        CurlHandle curl;
        curl_easy_setopt(curl.get(), CURLOPT_URL, url.constData());
        // Both the first request and any redirect are limited to https; an address configured with
        // plain http makes the transfer fail.
        curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl.get(), CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, agente.constData());
        // The limit covers the whole transfer, and the caller is blocked for up to these 30
        // seconds.
        curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 30L);
        ReceiveInto(curl, corpo);
        curl.perform();
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    } catch (const NetError& e) {
        // Passing the size limit also ends the transfer as a NetError, so the flag is tested first
        // to give the user the real reason.
        if (corpo.tooLarge)
            throw FalhaConsultaCnpj(
                "Erro ao tentar o link secundário: \nA resposta do serviço passa do limite de " +
                QString::number(TamanhoMaximoRespostaCnpj) + " bytes");
        throw FalhaConsultaCnpj("Erro ao tentar o link secundário: \n" + e.message());
    }
    // libcurl by default counts a 404 or 500 as a completed transfer, so the status has to be
    // tested before the body is parsed.
    if (status >= 400)
        throw FalhaConsultaCnpj("Erro ao tentar o link secundário: \nO servidor respondeu HTTP " +
                                QString::number(status));
    DadosCnpj dados = LerRespostaCnpj(corpo.bytes);
    // A service's cache or a proxy may hand back the company of an earlier question: its data must
    // not land in the record of the one asked. A CNPJ given as a number has lost its leading zeros.
    const QString pedido = CnpjSemMascara(digitos);
    // Both sides are padded to 14 places: a reply of 191 becomes "00000000000191" and matches that
    // CNPJ. A reply that names no CNPJ is accepted without this comparison.
    if (!dados.cnpj.trimmed().isEmpty() &&
        CnpjSemMascara(dados.cnpj).rightJustified(14, u'0') != pedido.rightJustified(14, u'0'))
        throw FalhaConsultaCnpj("Erro ao tentar o link secundário: \nO serviço respondeu pelo CNPJ " +
                                dados.cnpj.trimmed().left(30) + ", não pelo CNPJ " + pedido + " consultado");
    return dados;
}

void GravarDadosCnpj(const DadosCnpj& d, Dataset& ds, const QString& tabela,
                     const std::function<bool()>& editar)
{
    // Without a street nothing at all is written, not even the name, and the row is not put in
    // edit.
    if (d.logradouro.trimmed().isEmpty())
        return;
    // A row already being edited or inserted is used as it is; `editar` is called only for a
    // browsed one.
    if (ds.state() != Dataset::State::Edit && ds.state() != Dataset::State::Insert) {
        if (!editar)
            ds.edit();
        else if (!editar())
            return;
    }
    if (ds.fieldByName("nome").asString().isEmpty())
        ds.fieldByName("nome").setAsString(d.nome.left(60));
    if (ds.fieldByName("fantasia").asString().isEmpty())
        ds.fieldByName("fantasia").setAsString(d.fantasia.left(60));
    if (tabela.toLower() == "cliente")
        ds.fieldByName("referencia").setAsString(d.complemento);
    // From here on the service's values replace what the row holds, even when a value such as the
    // number came back empty.
    ds.fieldByName("endereco").setAsString(d.logradouro);
    ds.fieldByName("numero").setAsString(d.numero);
    ds.fieldByName("bairro").setAsString(d.bairro);
    ds.fieldByName("cidade").setAsString(d.municipio);
    ds.fieldByName("uf").setAsString(d.uf);
    const QString cep = SomenteNumeros(d.cep);
    // The digits are taken first, so "11.010-100" and "11010100" both end as "11010-100".
    ds.fieldByName("cep").setAsString(cep.left(5) + "-" + cep.mid(5, 3));
    ds.fieldByName("estado").setAsString(
        BuscarCampo("estado", &QvDbGlobal().Rede, "codigo", d.uf, "descricao"));
}
