namespace netkick::app {}
