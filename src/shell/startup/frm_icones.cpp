/*
 * Draws the program's icons and pictures in code and saves them under bmp/. The name lists drive
 * the work: CriarIcones walks them in a fixed order, asks DesenharGlifo for each drawing and hands
 * the image to Gravar. ArquivosGlifos joins the same glyph lists for callers that need the names,
 * so the two must be kept in step. The folder methods pass straight through to the installation
 * file helpers and use no state of the form.
 */
#include "shell/startup/frm_icones.h"

#include "core/session/globais.h"
#include "widgets/glyphs.h"

#include <QFileInfo>

namespace {

// Each name serves twice, as the file written under bmp/ and, through Componente, as the name of
// the drawing asked for. Renaming an entry therefore changes both. The lists are built during
// static initialisation, so code that runs in another file's static constructors must not rely on
// them.
const QStringList PrimeiroGrupo{"foto.bmp",
                                "sql.bmp",
                                "certificado.bmp",
                                "avancar.bmp",
                                "deliveryconcluido.bmp",
                                "deliveryfazendo.bmp",
                                "deliveryviajando.bmp",
                                "deliverynovopedido.bmp",
                                "expedicao.bmp",
                                "fastfood.bmp",
                                "procedimento.bmp",
                                "atualiza.bmp",
                                "micro22.bmp",
                                "oculos22.bmp",
                                "bloqueio22.bmp",
                                "camera22.bmp",
                                "chave22.bmp",
                                "excluir22.bmp",
                                "vendedor22.bmp",
                                "grafico22.bmp",
                                "scanner22.bmp",
                                "atualiza22.bmp",
                                "relogio22.bmp",
                                "relogio19.bmp",
                                "rapidez.bmp",
                                "camera.bmp",
                                "corpo.bmp",
                                "dente.bmp",
                                "retornar.bmp",
                                "util.bmp",
                                "modulo.bmp",
                                "etiqueta.bmp",
                                "elo.bmp",
                                "info.bmp",
                                "alterar.bmp",
                                "contagem.bmp",
                                "handset.bmp",
                                "imtrue.bmp",
                                "imfalse.bmp",
                                "venda.bmp",
                                "f3dbedit.bmp",
                                "cancela.bmp",
                                "calculo.bmp",
                                "stop.bmp",
                                "envelope.bmp",
                                "go.bmp",
                                "impfiscal.bmp",
                                "usuario22.bmp",
                                "recebido.bmp",
                                "custodia.bmp",
                                "autofalante.bmp",
                                "autofalante22.bmp",
                                "antena22.bmp",
                                "obs22.bmp",
                                "casa.bmp",
                                "captura.bmp",
                                "bugs.bmp",
                                "bugs22.bmp",
                                "msdos.bmp",
                                "setup.bmp",
                                "proibido.bmp",
                                "Parlenk.bmp",
                                "ponto.bmp",
                                "cores.bmp",
                                "fonte.bmp",
                                "email.bmp",
                                "pdf.bmp",
                                "html.bmp",
                                "excel.bmp",
                                "internet.bmp",
                                "naofumante.bmp",
                                "profissao.bmp",
                                "smile.bmp",
                                "antena.bmp",
                                "bomba.bmp",
                                "fornec.bmp",
                                "cozinhando.bmp",
                                "limpar.bmp",
                                "direitos.bmp",
                                "relogio.bmp",
                                "dolmex.bmp",
                                "balcao.bmp",
                                "backup.bmp",
                                "tabela.bmp",
                                "dolar.bmp",
                                "ordenar.bmp",
                                "restaura.bmp",
                                "carro.bmp",
                                "indicador.bmp",
                                "rejeitado.bmp",
                                "mestre.bmp",
                                "check.bmp",
                                "clipot.bmp",
                                "agendavisita.bmp",
                                "climkt.bmp",
                                "telefone.bmp",
                                "posvenda.bmp",
                                "standby.bmp"};

// The second batch of button glyphs, drawn at the default size like the first. It is a separate
// list because the pictures and the two loose glyphs are written before it, and ArquivosGlifos
// reports that order.
const QStringList SegundoGrupo{"quadro.bmp",
                               "simbolobase.bmp",
                               "movimento.bmp",
                               "cozinha.bmp",
                               "fatura.bmp",
                               "baixa.bmp",
                               "log.bmp",
                               "converte.bmp",
                               "aperto.bmp",
                               "rateio.bmp",
                               "boleto.bmp",
                               "ativar.bmp",
                               "arquivar.bmp",
                               "trabalhador.bmp",
                               "download.bmp",
                               "clone.bmp",
                               "filtroon.bmp",
                               "filtroof.bmp",
                               "filtrar.bmp",
                               "refresh.bmp",
                               "autor.bmp",
                               "chave.bmp",
                               "chaves.bmp",
                               "fone.bmp",
                               "busca.bmp",
                               "pdf32.bmp",
                               "siga.bmp",
                               "paraesquerda.bmp",
                               "paradireita.bmp",
                               "parabaixo.bmp",
                               "paracima.bmp",
                               "kit.bmp",
                               "replicacaoativa.bmp",
                               "replicacaooff.bmp",
                               "replicacaoon.bmp",
                               "grade.bmp",
                               "master.bmp",
                               "saida.bmp",
                               "imposto.bmp",
                               "infox.bmp",
                               "ideia.bmp",
                               "perfil.bmp",
                               "relato.bmp",
                               "contrato.bmp",
                               "ata.bmp",
                               "rede.bmp",
                               "grafico.bmp",
                               "agenda.bmp",
                               "pagar.bmp",
                               "novo.bmp",
                               "jornal.bmp",
                               "modulos.bmp",
                               "nfe.bmp",
                               "nfese.bmp",
                               "anote.bmp",
                               "megafone.bmp",
                               "money.bmp",
                               "maquina.bmp",
                               "gravar.bmp",
                               "arvore.bmp",
                               "preview.bmp",
                               "print.bmp",
                               "impgourmet.bmp",
                               "incluir.bmp",
                               "mala.bmp",
                               "barra.bmp",
                               "excluir.bmp",
                               "data.bmp",
                               "help.bmp",
                               "del.bmp",
                               "cancelar.bmp",
                               "desconto.bmp",
                               "usuario.bmp",
                               "mediador.bmp",
                               "solucionador.bmp",
                               "informativo.bmp",
                               "usuarios.bmp",
                               "bloqueio.bmp",
                               "desbloqueio.bmp",
                               "lista.bmp",
                               "fecharativo.bmp",
                               "fecharinativo.bmp",
                               "compra.bmp",
                               "ficheiro.bmp",
                               "tributo.bmp",
                               "natureza.bmp",
                               "finpagar.bmp",
                               "finpagas.bmp",
                               "finreceber.bmp",
                               "finrecebido.bmp",
                               "fincompagar.bmp",
                               "fincompagas.bmp",
                               "mesalivre.bmp",
                               "mesaativa.bmp",
                               "mesaconta.bmp",
                               "oculos.bmp",
                               "menino.bmp",
                               "transporte.bmp",
                               "Unidade.bmp",
                               "menina.bmp",
                               "scanner.bmp",
                               "noteverde.bmp",
                               "notevermelho.bmp",
                               "vendedor.bmp",
                               "play48.bmp",
                               "excluir48.bmp",
                               "cliente.bmp",
                               "data48.bmp",
                               "bomba48.bmp",
                               "estado.bmp",
                               "revenda.bmp",
                               "sped.bmp",
                               "sintegra.bmp",
                               "contagem48.bmp",
                               "antena48.bmp",
                               "global.bmp",
                               "config.bmp",
                               "zoommais.bmp",
                               "zoommais22.bmp",
                               "zoommenus22.bmp",
                               "parlenkorganizer32.bmp",
                               "parlenkorganizer22.bmp",
                               "semdireito80.bmp",
                               "semdireito40.bmp",
                               "config80.bmp",
                               "config40.bmp",
                               "etapa.bmp",
                               "projeto.bmp",
                               "ocorrencia.bmp"};

// The pictures of image controls, written between the glyph groups.
const QStringList PrimeirasFiguras{"impressora.bmp", "moto.bmp", "refrigera.bmp"};
// Drawn at the default size like the button glyphs, so these count as glyphs in ArquivosGlifos
// although they are written between the two sets of larger pictures.
const QStringList GlifosAvulsos{"ip.bmp", "vidro.bmp"};
// Drawn at LadoFigura, and left out of ArquivosGlifos like PrimeirasFiguras. A name moved from
// here to a glyph list would change size and start to appear in that result.
const QStringList DemaisFiguras{"fax.bmp", "celular.bmp", "micro.bmp"};

// Files whose glyph is another button's.
QString Componente(const QString& arquivo)
{
    // help.bmp is thus saved under its own name but holds the drawing asked for as "novo". The
    // comparison is case-sensitive and includes the extension, so the names here must match the
    // list entries exactly.
    if (arquivo == "help.bmp")
        return "novo";
    if (arquivo == "Parlenk.bmp")
        return "parlenkorganizer32";
    // Any other file is drawn under its own name, extension included, while the substitutes above
    // carry none. DesenharGlifo is therefore called with both forms.
    return arquivo;
}

// The picture controls are larger than the buttons.
constexpr int LadoFigura = 64;

// Takes a bare file name and puts it under bmp/. The format is passed apart from the name, so a
// caller writing something other than a bitmap must give both a matching extension and a format,
// as the photographs do.
void Gravar(const QImage& imagem, const QString& arquivo, const char* formato = "BMP")
{
    // A failed write is not caught here or in CriarIcones, so it reaches whoever called
    // CriarIcones. Files saved before the failure stay on disk and the rest are not attempted.
    GravarImagemSistema(imagem, "bmp/" + arquivo, formato);
}

} // namespace

// The window flag makes this a top-level window even when a parent is given; the parent then still
// owns it and deletes it if it is destroyed first.
TFrmIcones::TFrmIcones(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("FrmIcones");
    setWindowTitle("Imagens, logomarca, icones");
    // Closing the form deletes it, so it must be created with new, and the pointer must not be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
}

// Static, so the folder list can be read without creating the form.
QStringList TFrmIcones::Pastas()
{
    return PastasInstalacao();
}

QStringList TFrmIcones::ArquivosGlifos()
{
    // Follows the order of the loops in CriarIcones. A new glyph list has to be added both here
    // and there, at the same place, or the reported files will differ from the written ones.
    return PrimeiroGrupo + GlifosAvulsos + SegundoGrupo;
}

void TFrmIcones::CriarSubPasta()
{
    CriarPastasInstalacao();
}

// Can be run again: the listed files are simply redrawn and overwritten. Only oficina.bmp and the
// numbered photographs depend on what is already in the folder. After a failure part way, another
// run starts again from the first file.
void TFrmIcones::CriarIcones()
{
    // Goes through Componente because this list holds Parlenk.bmp, which is drawn as
    // "parlenkorganizer32" but keeps its own file name.
    for (const QString& arquivo : PrimeiroGrupo)
        Gravar(DesenharGlifo(Componente(arquivo)), arquivo);
    // A workshop often puts its own picture here: it is only drawn when there is none.
    if (!QFileInfo::exists(CaminhoSistema("bmp/oficina.bmp")))
        Gravar(DesenharGlifo("carro"), "oficina.bmp");
    // The side of 64 is passed explicitly here; leaving it out would give these pictures the
    // default size of the button glyphs.
    for (const QString& arquivo : PrimeirasFiguras)
        Gravar(DesenharGlifo(arquivo, LadoFigura), arquivo);
    // Componente is not needed for this list or for the two picture lists, since none of their
    // names has a substitute. An entry added to them that needs one would have to go through it.
    for (const QString& arquivo : GlifosAvulsos)
        Gravar(DesenharGlifo(arquivo), arquivo);
    for (const QString& arquivo : DemaisFiguras)
        Gravar(DesenharGlifo(arquivo, LadoFigura), arquivo);
    // The substitution matters here for help.bmp. This loop comes after the pictures and loose
    // glyphs, which is why SegundoGrupo stands last in ArquivosGlifos.
    for (const QString& arquivo : SegundoGrupo)
        Gravar(DesenharGlifo(Componente(arquivo)), arquivo);
    // Both ends are included, so this covers forty photographs, and the same number picks the
    // drawing and builds the file name.
    for (int n = 1; n <= 40; ++n) {
        // Pads the number with zeros to three digits: 7 gives "g007" and 40 gives "g040".
        const QString nome = QString("g%1").arg(n, 3, 10, QChar('0'));
        // The test looks for a bitmap but the file written is a JPEG. If g007.bmp exists, g007.jpg
        // is not written. If only g007.jpg exists, it is drawn again over the old one, so a
        // picture meant to survive this routine has to be a .bmp.
        if (!QFileInfo::exists(CaminhoSistema("bmp/" + nome + ".bmp")))
            Gravar(DesenharFotografia(n), nome + ".jpg", "JPEG");
    }
}
