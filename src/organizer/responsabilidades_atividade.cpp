/*
 * Loads the activities assigned to a staff member, summarises how many have a published procedure,
 * reads staff photos and fetches a procedure's PDF. The list and its PDF counter are filled
 * together in one pass, and the summary relies on that counter. Fetching is a chain of transport
 * check, download, unpacking and a final look for the PDF, and an empty path comes back as soon as
 * one step fails. Opening the fetched file is left to a replaceable function, separate from the
 * download.
 */
#include "organizer/responsabilidades_atividade.h"

#include "core/session/variaveis_estado.h"
#include "organizer/sql_organizador.h"

#include "core/files/file_routines.h"
#include "core/net/download.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/usuario_logado.h"
#include "core/text/conversoes.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

std::function<bool(const QString&)> AbridorProcedimento = [](const QString& arquivo) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
};

QString ResponsabilidadesUsuario::resumo() const
{
    const int total = int(atividades.size());
    // The cast avoids an integer division, which would turn 1 of 4 into 0 instead of 25; the test
    // on the total avoids dividing by zero.
    const double percentual = total > 0 ? double(comPdf) / total * 100 : 0;
    return " Qtde =" + QString::number(total) + " com Procedimento =" + QString::number(comPdf) +
           " Concluído = " + TextoFixo(percentual, 2, 15) + " %";
}

ResponsabilidadesUsuario CarregarResponsabilidades(Connection& conexao, const QString& idVendedor)
{
    ResponsabilidadesUsuario r;
    // The inner join drops links whose catalogue row is gone. The column order here must match the
    // positions read in the loop.
    const ResultSet linhas = conexao.query(
        "select vendedoratividade.recno,vendedoratividade.id_atividade,icatividade.nomeatividade,"
        "icatividade.linknuvempdf,icatividade.descricaoatividade from vendedoratividade inner join "
        "icatividade "
        "on vendedoratividade.id_atividade=icatividade.recno where vendedoratividade.id_vendedor=" +
        ColocarAspas(idVendedor) + " order by icatividade.nomeatividade");
    for (const auto& l : linhas.rows) {
        // The link is trimmed before it is counted, so one made of blanks does not pass for a
        // published PDF.
        ResponsabilidadeAtividade a{l[0].value_or(QString()), l[1].value_or(QString()),
                                    l[2].value_or(QString()), l[3].value_or(QString()).trimmed(),
                                    TextoBlobOrganizador(l[4])};
        if (!a.linkPdf.isEmpty())
            ++r.comPdf;
        r.atividades << a;
    }
    return r;
}

namespace {

QImage FotoDaConsulta(Connection& conexao, const QString& sql)
{
    const ResultSet r = conexao.query(sql);
    if (r.rows.empty())
        return {};
    // The picture travels as hexadecimal text and is turned back into bytes here; a null column
    // gives no bytes and therefore a null image.
    return QImage::fromData(QByteArray::fromHex(r.rows.front()[0].value_or(QString()).toLatin1()));
}

} // namespace

QImage FotoDoVendedor(Connection& conexao, const QString& apelido)
{
    return FotoDaConsulta(conexao, "select hex(foto) from vendedor where apelido=" + ColocarAspas(apelido) +
                                       " limit 1");
}

QImage FotoDoUsuarioLogado(Connection& conexao)
{
    return FotoDaConsulta(conexao, SqlUsuarioLogado("hex(foto)"));
}

QString PastaProcedimentos()
{
    return CaminhoSistema("procedimentos/pdf/");
}

QString BaixarProcedimento(const QString& idAtividade)
{
    const QString servidor = HostDownload.trimmed().toLower();
    if (!servidor.startsWith("https://") && !servidor.startsWith("ftps://")) {
        MostrarMensagem(NomeUsuario + ", o servidor de download não tem conexão segura (HTTPS ou FTPS), " +
                            "o procedimento não será baixado dele !!!",
                        "Atenção", "ERRO", {.cor = Vermelho});
        return {};
    }
    // Keeping digits alone means the name cannot carry a path separator; activity 12 gives pdf12.
    const QString nome = "pdf" + SomenteNumeros(idAtividade);
    const QString pasta = PastaProcedimentos();
    QDir().mkpath(pasta);
    if (!BaixarArquivo(pasta, "/public/procedimentos/pdf/" + nome + ".zip", nome + ".zip", "S", "S", true,
                       nullptr, nullptr, "S"))
        return {};
    // The archive's own entries are refused when they point outside the folder.
    if (!DescompactarArquivo(pasta, nome + ".zip", pasta))
        return {};
    // Unpacking may succeed without yielding a PDF of the expected name, hence the last check.
    const QString pdf = pasta + nome + ".pdf";
    return QFileInfo::exists(pdf) ? pdf : QString();
}
