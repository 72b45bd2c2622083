#include "printing/ui/envio_email.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "printing/ui/email_sender.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>

ContaEmail LerContaEmail()
{
    Dataset config(&QvDbGlobal().Rede);
    ContaEmail c;
    if (!AbrirSql(config, &QvDbGlobal().Rede,
                  "select conta,senha,servidor,emailporta,emailprotocolossl from configgeral limit 0,1") ||
        config.isEmpty())
        return c;
    c.conta = config.fieldByName("conta").asString().trimmed();
    c.senha = config.fieldByName("senha").asString();
    c.servidor = config.fieldByName("servidor").asString().trimmed();
    c.porta = config.fieldByName("emailporta").asString().trimmed();
    c.protocolo = config.fieldByName("emailprotocolossl").asString().trimmed();
    return c;
}

ContaEmail ContaEmailComUsuario(ContaEmail conta)
{
    if (conta.conta.trimmed().isEmpty()) {
        conta.conta = ContaEmailUsuario;
        conta.senha = PrimeiroNaoVazio(conta.senha, SenhaEmailUsuario);
    }
    return conta;
}

int ModoSslDoProtocolo(const QString& protocolo)
{
    if (protocolo == "Implicit (TLS Connection)")
        return 1;
    if (protocolo == "Explicit (STARTTLS)")
        return 2;
    return 0;
}

bool EnderecosValidos(const QString& texto, bool obrigatorio, QString& motivo)
{
    motivo.clear();
    // A line break in a header value would start a header (or a command) of its own.
    if (std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 32 && c != '\n'; }) ||
        texto.trimmed().contains('\n')) {
        motivo = "o endereço de email [" + texto.simplified() + "] está incorreto, por favor Verifique !!!";
        return false;
    }
    const QStringList enderecos = TInternetEnviarEmail::Destinatarios(texto, {});
    if (enderecos.isEmpty()) {
        if (obrigatorio)
            motivo = "o destino deve ser preenchido !!!";
        return !obrigatorio;
    }
    // One address: a local part and a domain of at least two labels, nothing that SMTP would
    // read as syntax. A display name before "<...>" is allowed.
    static const QRegularExpression formato(
        R"(^[^\s@<>(),;:"\[\]\\]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)+$)");
    for (const QString& item : enderecos) {
        QString endereco = item;
        const int abre = int(item.indexOf('<'));
        const int fecha = int(item.lastIndexOf('>'));
        if (abre >= 0 && fecha > abre)
            endereco = item.mid(abre + 1, fecha - abre - 1);
        endereco = endereco.trimmed();
        if (!formato.match(endereco).hasMatch()) {
            motivo = "o endereço de email [" + item + "] está incorreto, por favor Verifique !!!";
            return false;
        }
    }
    return true;
}

QStringList CorpoEmailHtml(const QString& titulo, int imagens)
{
    QStringList corpo{"<html>",
                      "<head>",
                      "<title>" + titulo + "</title>",
                      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
                      "</head>",
                      "<body bgcolor=\"#FFFFFF\" text=\"#000000\">"};
    for (int n = 1; n <= imagens; ++n)
        corpo << "<p class=MsoNormal><img width=816 height=1056 id=\"Imagem_x0020_3\""
              << QString("src=\"cid:IMAGE%1\"><o:p></o:p></p>").arg(n);
    corpo
        << "    <td>"
        << "<font face=\"Arial\" size=\"1\" color=\"#0000FF\"><a href=\"https://zefra.com.br\">Enviado pelo "
           "sistema Zefra</a></font>"
        << "    </td>"
        << "</body>"
        << "</html>";
    return corpo;
}

namespace {

void RecusarEnvioEmail(const QString& texto)
{
    OpcoesMensagem opcoes;
    opcoes.cor = Vermelho;
    MostrarMensagem(NomeUsuario + ", " + texto, "Atenção", "OK", opcoes);
}

QStringList LerModelo()
{
    for (const QString& nome : {QString("estoque/email.htm"), QString("email.htm")}) {
        QFile f(CaminhoSistema(nome));
        if (f.exists() && f.open(QIODevice::ReadOnly))
            return QString::fromLatin1(f.readAll()).split('\n');
    }
    return {};
}

} // namespace

bool EnviarEmail(const QStringList& imagens, const QString& titulo, const QString& destino,
                 const QString& copia, const QString& assunto, const ContaEmail& dada,
                 const QString& referencia1, const QString& referencia2, const QStringList& anexos,
                 const QStringList& corpoDado, QString* falhaServidor)
{
    if (falhaServidor)
        falhaServidor->clear();
    const ContaEmail conta = dada.conta.trimmed().isEmpty() ? LerContaEmail() : dada;
    if (conta.conta.trimmed().isEmpty() || conta.senha.isEmpty() || conta.servidor.trimmed().isEmpty() ||
        conta.porta.trimmed().isEmpty() || conta.protocolo.trimmed().isEmpty()) {
        RecusarEnvioEmail("preencha os dados de E-mail na configuração geral do sistema.");
        return false;
    }
    // A message with no usable recipient would be refused by the server after the whole
    // exchange, or sent to a part of the list only: it is stopped here, with the reason.
    QString motivo;
    if (!EnderecosValidos(destino, true, motivo) || !EnderecosValidos(copia, false, motivo)) {
        RecusarEnvioEmail(motivo);
        return false;
    }

    QStringList corpo = corpoDado.isEmpty() ? CorpoEmailHtml(titulo, int(imagens.size())) : corpoDado;
    if (imagens.isEmpty() && corpoDado.isEmpty()) {
        const QStringList modelo = LerModelo();
        if (!modelo.isEmpty())
            corpo = modelo;
    }

    TInternetEnviarEmail envio;
    TInternetEnviarEmail::Mensagem m;
    m.anexos = anexos;
    m.imagens = imagens;
    m.tempoLimite = 60;
    m.modoSsl = ModoSslDoProtocolo(conta.protocolo);
    m.servidor = conta.servidor.trimmed();
    m.porta = PrimeiroNaoVazio(conta.porta.trimmed(), "25");
    m.usuario = conta.conta.trimmed();
    m.senha = conta.senha;
    m.remetente = conta.conta.trimmed();
    m.de = AssinaturaEmailUsuario.trimmed().isEmpty()
               ? conta.conta.trimmed()
               : "\"" + AssinaturaEmailUsuario.trimmed() + "\" <" + conta.conta.trimmed() + ">";
    m.responderPara = AssinaturaEmailUsuario.trimmed();
    m.para = destino;
    m.copia = copia;
    m.assunto = assunto;
    m.referencia1 = referencia1;
    m.referencia2 = referencia2;
    m.html = corpo;
    m.texto = corpo;
    envio.EnviarEmail(m);
    if (envio.EnvioFalhou) {
        if (falhaServidor)
            *falhaServidor = envio.StatusMsg.trimmed().isEmpty() ? QStringLiteral("envio de email falhou !!!")
                                                                 : envio.StatusMsg;
        MostrarAlerta("envio de email falhou !!!", 5);
        return false;
    }

    ExecutaSql(
        "insert into email (Maquina,DataHora,Usuario,Assinatura,Assunto,Destino,Copia,Corpo) values (" +
        ListaAspas({CodigoMaquina}) + "," + DataHoraSql(DataHoraServidorTexto) + "," +
        ListaAspas({NomeUsuario, AssinaturaEmailUsuario, assunto, destino, copia, corpo.join("\n")}) + ")");
    return true;
}
