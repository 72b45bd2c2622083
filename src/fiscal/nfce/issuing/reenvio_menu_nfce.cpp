#include "fiscal/nfce/issuing/reenvio_menu_nfce.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/envio_nfce.h"
#include "fiscal/nfce/issuing/gerar_nfce.h"
#include "fiscal/nfce/issuing/preparar_nfce.h"
#include "fiscal/nfce/issuing/reenvio_nfce.h"
#include "platform/sql/connection.h"

#include <QCoreApplication>
#include <atomic>
#include <optional>

namespace {

std::atomic<int>& Bloqueios()
{
    static std::atomic<int> n{0};
    return n;
}

bool CampoPreenchido(const QString& campo)
{
    bool ok = false;
    return campo.left(2).trimmed().toInt(&ok) > 0 && ok;
}

// What is told of a movement the run leaves without SEFAZ's last word on its note (its row still
// offline or pending, or no row at all); empty when SEFAZ decided it (authorised, cancelled,
// denied, voided).
QString NaoAutorizadaMenuNFCe(const QString& empresa, const QString& numero)
{
    const auto linha = LerDanfeNFCe(empresa, numero);
    if (!linha)
        return QStringLiteral("nota não gerada");
    for (const QString& decidida : {DanfeAutorizado, DanfeCancelada, DanfeDenegada, DanfeInutilizada})
        if (linha->Autorizacao == decidida)
            return {};
    return "nota não autorizada (" + linha->Autorizacao + ")";
}

struct Documento
{
    QString Numero;
    bool Linha = false; // a `danfe` row (passes 1 and 2) or a sale without one (pass 3)
};

} // namespace

BloqueioReenvioNFCe::BloqueioReenvioNFCe()
{
    ++Bloqueios();
}

BloqueioReenvioNFCe::~BloqueioReenvioNFCe()
{
    --Bloqueios();
}

bool ReenvioNFCeBloqueado()
{
    return Bloqueios() > 0;
}

ResultadoReenvioMenuNFCe ReenviarNFCeMenu(const PedidoReenvioMenuNFCe& p)
{
    ResultadoReenvioMenuNFCe r;
    const bool inicio = CampoPreenchido(p.Inicio), fim = CampoPreenchido(p.Fim);
    if (inicio != fim) {
        MostrarMensagem(NomeUsuario +
                            ", quando escolher o período defina o início e fim para prosseguir ou deixe os "
                            "dois campos de data em branco!",
                        "Atenção", "OK");
        r.Recusado = true;
        return r;
    }
    const bool porPeriodo = !p.Todas && inicio;
    if (MostrarMensagem(NomeUsuario +
                            ", deseja realizar o envio das notas off e consulta do estado das notas "
                            "filtradas? \nPara anular uma vez tiver começado clique no ìcone de legenda "
                            "CANCELADA para abortar o processo em andamento!",
                        "Responda-me", "?") != "SIM") {
        r.Recusado = true;
        return r;
    }
    // The background pass and this run never work on the same rows at once.
    BloqueioReenvioNFCe bloqueio;
    AguardarReenvioNFCe();
    // The shared component serves the menu too: a run for another company of the station sets
    // it up for that one, and it goes back to the company it served (the menu's service status
    // and reprints ask for that company's SEFAZ, certificate and environment).
    const QString empresaAntes = ContextoNFCeGlobal().Empresa;
    const struct Restaurar
    {
        QString empresa, usada;
        ~Restaurar()
        {
            if (empresa.trimmed().isEmpty() || empresa.compare(usada, Qt::CaseInsensitive) == 0)
                return;
            try {
                PrepararComponenteNFCe(empresa, {}, {});
            } catch (const std::exception&) {
                // The menu opened on that company the same way, and copes when it fails.
            }
        }
    } restaurar{empresaAntes, p.Empresa};

    Connection& rede = QvDbGlobal().Rede;
    const QString E = ColocarAspas(p.Empresa);
    try {
        PrepararComponenteNFCe(p.Empresa, {}, {});
        MudarFormaEmissaoNFCe(0);
        if (!AvisarFalhaSefazNFCe(2)) {
            MostrarMensagem(
                QStringLiteral("O serviço com a SEFAZ oscilou ou está fora do ar, tente novamente se "
                               "persistir verifique a Sefaz/conexão !"),
                "Aviso", "OK");
            r.SefazForaDoAr = true;
            return r;
        }
        const QString ambiente = ContextoNFCeGlobal().TextoAmbiente();
        QString candidatos = "select danfe.numero from danfe ";
        QString periodoVenda;
        if (porPeriodo) {
            const QString a = DataHoraSql(p.Inicio), b = DataHoraSql(p.Fim);
            candidatos += "left join venda on danfe.empresa=venda.empresa and danfe.numero=venda.numero "
                          "left join os on danfe.empresa=os.empresa and danfe.numero=os.numero where "
                          "((venda.emissao>=" +
                          a + " and venda.emissao<=" + b + ") or (os.emissao>=" + a +
                          " and os.emissao<=" + b + ")) and ";
            periodoVenda = " and x.emissao>=" + a + " and x.emissao<=" + b;
        } else {
            candidatos += "where ";
        }
        candidatos += "danfe.tiponfcnfe='NFC' and (danfe.autorizacao=" + ColocarAspas(DanfeOffline) +
                      " or danfe.autorizacao=" + ColocarAspas(DanfePendente) + ") and danfe.empresa=" + E +
                      " and danfe.ambiente=" + ColocarAspas(ambiente) + " order by danfe.recno";
        QList<Documento> documentos;
        for (const auto& l : rede.query(candidatos).rows)
            documentos.append({l[0].value_or(QString()), true});
        for (const auto& l :
             rede.query(
                     "select numero from venda x where empresa=" + E +
                     " and length(trim(nf))>0 and coalesce((select count(*) qtde from danfe where "
                     "danfe.empresa=x.empresa and danfe.numero=x.numero),0)=0 and tipo=1 and modelo=65 and "
                     "data>='2020-01-01'" +
                     periodoVenda)
                 .rows)
            documentos.append({l[0].value_or(QString()), false});
        r.Encontrados = int(documentos.size());
        int feitos = 0;
        for (const Documento& d : documentos) {
            // A movement already authorised keeps that row alone and goes no further.
            if (!(d.Linha && RemoverDanfeDuplicado(p.Empresa, d.Numero))) {
                QString erro;
                const auto linha = d.Linha ? LerDanfeNFCe(p.Empresa, d.Numero) : std::nullopt;
                if (linha && linha->Autorizacao == DanfeOffline) {
                    // A note issued offline goes as it was signed (the issue would only find it
                    // issued); SEFAZ's refusal leaves it offline, listed.
                    try {
                        if (!EnviarNFCeOfflineGuardada(p.Empresa, linha->Maquina, ambiente, d.Numero,
                                                       linha->Cliente, linha->Xml))
                            erro = NaoAutorizadaMenuNFCe(p.Empresa, d.Numero);
                    } catch (const std::exception& e) {
                        erro = TextoErroNFCe(e);
                    }
                } else {
                    try {
                        const ResultadoEnvioNFCe envio = GerarNFCe(p.Empresa, d.Numero, false);
                        erro = envio.Erro;
                        // An issue that ends without SEFAZ's word (stopped, left pending or offline)
                        // is no success either.
                        if (erro.isEmpty())
                            erro = NaoAutorizadaMenuNFCe(p.Empresa, d.Numero);
                    } catch (const std::exception& e) {
                        GravarLog("EnviarNFCeContingência",
                                  "erro dentro desta rotina(EnviarNFCeContingencia), verifique: \nEmpresa: " +
                                      p.Empresa + "  Número: " + d.Numero + "\n " + TextoErroNFCe(e));
                        erro = TextoErroNFCe(e);
                    }
                }
                if (!erro.isEmpty())
                    r.Erros << "empresa[" + p.Empresa + "] " + "documento[" + d.Numero + "] " + erro;
            }
            if (p.Progresso)
                p.Progresso(++feitos, int(documentos.size()));
            QCoreApplication::processEvents();
            if (p.Continuar && !p.Continuar()) {
                r.Interrompido = true;
                MostrarMensagem(NomeUsuario + ", você acaba de abortar o processo!", "Atenção", "OK");
                return r;
            }
        }
    } catch (const std::exception& e) {
        MostrarMensagem(NomeUsuario + ", houve problemas para o procedimento." +
                            " Por este movito não vou poder continuar , verifique: \n" + TextoErroNFCe(e),
                        "Atenção", "OK");
        r.Erros << TextoErroNFCe(e);
        return r;
    }
    if (!r.Erros.isEmpty())
        MostrarMensagem(NomeUsuario + ", houve problemas para o procedimento, verifique: \n" +
                            r.Erros.join("\n"),
                        "Atenção", "OK");
    if (r.Encontrados == 0)
        MostrarMensagem(QStringLiteral("Não foi encontrado registros para envio!"), "Sucesso", "OK");
    else if (r.Erros.isEmpty())
        MostrarMensagem(QStringLiteral("Fim do processo!"), "Sucesso", "OK");
    return r;
}
