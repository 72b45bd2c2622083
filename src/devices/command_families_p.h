#pragma once

#include "devices/command_set.h"

#include <QByteArray>
#include <QString>
#include <string_view>
#include <vector>

struct TZEDiConfigLogo;

// What the printer families' descriptions share: byte writing, the ESC/POS bar code and QR code
// forms other families take too, the older stored-logo definition, bit-image lines, and the
// exchanges of the information reads.
namespace familias_pos {

QByteArray Bytes(std::string_view b);
QByteArray Byte(int valor);
QByteArray LE2(int valor);
QByteArray LE4(qint64 valor);
TZEDiPosPrinter& Impressora(TZEDiPosPrinterClass& c);
std::vector<const char*> ComModoPagina(std::vector<const char*> tags);
int ConverterKeyCode(int codigo);
int NumeroDosKeyCodes(const TZEDiConfigLogo& logo, int seIlegivel);
int FatoresDoLogo(const TZEDiConfigLogo& logo);
QByteArray EnvelopeGraficoEscPos(const QByteArray& corpo);
QByteArray CodBarrasEscPos(TZEDiPosPrinterClass& c, const QByteArray& tagRecebida, const QByteArray& codigo,
                           bool semSubset);
QByteArray CodBarrasEscPosSemSubset(TZEDiPosPrinterClass& c, const QByteArray& tag, const QByteArray& codigo);
QByteArray QrCodeEscPos(TZEDiPosPrinterClass& c, const QByteArray& codigo, std::string_view prefixo,
                        const QByteArray& comandoModelo);
QByteArray PaginaCodigoEpson(TZEDiPosPrinterClass&, TZEDiPosPaginaCodigo pagina);
void VerificarKeyCodesUmaPosicao(TZEDiPosPrinterClass& c);
QByteArray GravarLogoColunas(const QByteArray& raster, int largura, int altura, int posicao);
QByteArray ImagemColunas(TZEDiPosPrinterClass& c, const QByteArray& raster, int largura, bool avancos);
QByteArray ImagemColunasComAvanco(TZEDiPosPrinterClass& c, const QByteArray& raster, int largura, int);
QByteArray ImagemColunasSemAvanco(TZEDiPosPrinterClass& c, const QByteArray& raster, int largura, int);
QByteArray LerOuVazio(TZEDiPosPrinterClass& c, std::string_view comando, int bytesOuTerminador,
                      bool usarTerminador, int timeOut = 0);
QString Texto(const QByteArray& bytes);
QByteArray NivelQrEmLetra(int nivel);

} // namespace familias_pos
